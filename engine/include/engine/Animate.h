#pragma once

#include <memory>
#include <vector>

#include "engine/Animation.h"
#include "engine/IntervalAction.h"

namespace engine {

// Plays an animation on a sprite: picture i shows from i * delay on, the
// action lasts frames * delay. On any other node it does nothing. The
// animation is read when the action is created; later changes to it apply to
// Animate actions created after them.
class Animate : public IntervalAction {
 public:
  explicit Animate(const Animation& animation);
  // Null when there is no animation.
  static std::unique_ptr<Animate> create(std::shared_ptr<Animation> animation);

  void startWithTarget(Node* target) override;
  void update(float t) override;
  // With restore on, puts back the frame shown before the start.
  void stop() override;
  std::unique_ptr<IntervalAction> cloneInterval() const override;

 private:
  Animate(std::vector<std::shared_ptr<const SpriteFrame>> frames, double duration, bool restore);

  std::vector<std::shared_ptr<const SpriteFrame>> frames_;
  bool restore_;
  std::shared_ptr<const SpriteFrame> original_;
};

}  // namespace engine
