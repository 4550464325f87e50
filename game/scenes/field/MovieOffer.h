#pragma once

#include <functional>

#include "engine/Geometry.h"
#include "services/GameContext.h"

namespace engine {
class Node;
}  // namespace engine

// The offer of a reward movie that slides in from the right while the empty
// field waits for visitors. Closing it keeps it away for the rest of the
// scene; watching takes it away until the field waits again.
class MovieOffer {
 public:
  enum class State {
    kOff,
    kOffered,
    // Closed by the player: not offered again while this field lasts.
    kDismissed,
  };
  // How far it slides in one frame, and the x it stops at.
  static constexpr float kStep = 30;
  static constexpr float kShownX = 400;

  // Adds the offer, named "movie_offer", to `layer` out of sight at the
  // right; its "movie_button" calls `onWatch`, its "movie_close" `onClose`.
  void build(const GameContext& context, engine::Node* layer, engine::Size visible,
             float bottomBlank, std::function<void(engine::Node*)> onWatch,
             std::function<void(engine::Node*)> onClose);
  // One frame: slides in while offered and `room` says the field has room for
  // it; otherwise waits out of sight.
  void step(bool room);
  // Once a second: offered while `offer` holds, unless closed.
  void upkeep(bool offer);
  void watch() { state_ = State::kOff; }
  void dismiss() { state_ = State::kDismissed; }
  // Out of the way for a picture of the visitors alone.
  void hide();

  State state() const { return state_; }

 private:
  float hiddenX_ = 0;
  engine::Node* holder_ = nullptr;
  State state_ = State::kOff;
};
