#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/Geometry.h"
#include "services/GameContext.h"
#include "services/TimeAndTimeType.h"

namespace engine {
class Label;
class LayerColor;
class MenuItem;
class Node;
}  // namespace engine

// The black band at the top of the field with the clock strip and the camera
// under it. While the field is busy it stays up; when the field is empty after
// the tutorial it comes down and the big banner shows in it, and for a while
// after it first comes down no visitor is called.
class FieldCurtain {
 public:
  // The banner holds the field for this long after the curtain reaches it.
  static constexpr int kBannerHoldSeconds = 10;
  // How far the curtain moves in one frame.
  static constexpr float kStep = 6;

  // Adds the curtain, named "curtain", to `layer` just above its top edge;
  // the camera, named "camera", calls `onCamera`.
  void build(const GameContext& context, engine::Node* layer, engine::Size visible, float topBlank,
             const TimeAndTimeType& time, bool cameraShown,
             std::function<void(engine::Node*)> onCamera);
  // The node the hanging perfume's board hangs from.
  engine::Node* node() const;

  void setClock(const TimeAndTimeType& time);
  void setCameraShown(bool shown);

  // One frame of a busy field: up towards the top edge.
  void raise();
  // One frame of an empty field: down towards its place, where the banner
  // shows; `now` starts the banner's hold when it gets there.
  void lower(int64_t now);
  // Whether the banner still holds the visitors back at `now`; it lets them
  // go once its hold is over.
  bool holds(int64_t now);
  // Forgets the hold, as a dialog over the field does.
  void endHold() { bannerTime_ = 0; }

  // Takes the banner away, loading a fresh one, when it is shown.
  void dropBanner();
  // Hides the banner whatever the field thinks, loading a fresh one when it
  // had been shown; for leaving the field.
  void releaseBanner();
  // Out of the way for a picture of the visitors alone.
  void hideForPicture();

  bool bannerShown() const { return bannerShown_; }

 private:
  // The host of the context it was built with, where the banner goes.
  GameHost host() const { return context_ ? context_->host() : GameHost(); }

  engine::Size visible_;
  float topBlank_ = 0;
  engine::LayerColor* curtain_ = nullptr;
  engine::Label* clock_ = nullptr;
  engine::MenuItem* camera_ = nullptr;
  // The context it was built with: the banner's host, the clock's caption.
  std::optional<GameContext> context_;
  bool bannerShown_ = false;
  // When the curtain last came down onto the banner; 0 when nothing holds.
  int64_t bannerTime_ = 0;
};
