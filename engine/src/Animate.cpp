#include "engine/Animate.h"

#include <algorithm>
#include <utility>

#include "engine/Log.h"
#include "engine/Sprite.h"

namespace engine {

namespace {
// Frame times add up in binary: a boundary that is exact in decimal may come
// a hair early or late. Within a ten-thousandth of a picture counts as reached.
constexpr float kBoundarySlack = 1e-4f;

// Looked up on every use rather than kept: while a sprite is being destroyed
// its node destructor stops the actions, and by then the object is no longer
// a Sprite, which dynamic_cast answers with null.
Sprite* spriteOf(Node* target) {
  return dynamic_cast<Sprite*>(target);
}
}  // namespace

Animate::Animate(const Animation& animation)
    : Animate(animation.getFrames(), animation.getDuration(), animation.getRestoreOriginalFrame()) {
}

Animate::Animate(std::vector<std::shared_ptr<const SpriteFrame>> frames, double duration,
                 bool restore)
    : IntervalAction(duration), frames_(std::move(frames)), restore_(restore) {}

std::unique_ptr<Animate> Animate::create(std::shared_ptr<Animation> animation) {
  if (!animation) {
    logLine("Animate: no animation");
    return nullptr;
  }
  return std::make_unique<Animate>(*animation);
}

void Animate::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  Sprite* sprite = spriteOf(target);
  original_ = sprite ? sprite->getSpriteFrame() : nullptr;
}

void Animate::update(float t) {
  Sprite* sprite = spriteOf(target_);
  if (!sprite || frames_.empty()) return;
  int count = static_cast<int>(frames_.size());
  int index = static_cast<int>(t * static_cast<float>(count) + kBoundarySlack);
  sprite->setSpriteFrame(frames_[static_cast<size_t>(std::clamp(index, 0, count - 1))]);
}

void Animate::stop() {
  Sprite* sprite = spriteOf(target_);
  if (restore_ && sprite && original_) sprite->setSpriteFrame(original_);
  original_.reset();
  IntervalAction::stop();
}

std::unique_ptr<IntervalAction> Animate::cloneInterval() const {
  return std::unique_ptr<Animate>(new Animate(frames_, getDuration(), restore_));
}

}  // namespace engine
