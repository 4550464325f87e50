#pragma once

#include <memory>
#include <string>

#include "engine/Node.h"
#include "services/GameContext.h"

namespace engine {
class Label;
class LayerColor;
}  // namespace engine

// Tells the player about the save. Once a second it has the store try again
// the changes it could not write; while progress cannot be saved it shows a
// short notice, once, until saving works again; and a save that was set
// aside as broken, or could not be opened at all, when the game started gets
// a notice of its own that says why, once. The
// app keeps it over every scene, in the director's notification node.
class SaveNotice : public engine::Node {
 public:
  static constexpr float kRetrySeconds = 1;
  static constexpr float kShownSeconds = 4;
  static constexpr float kMargin = 30, kPadding = 14, kFontSize = 24;

  // It watches the context's store and lays out on its canvas.
  static std::unique_ptr<SaveNotice> create(const GameContext& context);
  explicit SaveNotice(const GameContext& context);

  void update(float dt) override;
  const char* className() const override { return "SaveNotice"; }
  // The text on screen; empty while no notice shows.
  std::string shownText() const;

 private:
  GameContext context_;
  void show(const char* key);
  void layout();

  engine::LayerColor* box_ = nullptr;
  engine::Label* label_ = nullptr;
  float untilRetry_ = kRetrySeconds;
  float shownLeft_ = 0;
  bool checkedSetAside_ = false;
  // The cannot-save notice was shown since saving last worked.
  bool toldCannotSave_ = false;
  // A try asked for last frame, whose outcome this frame can read.
  bool retried_ = false;
};
