#include "engine/ScaleTo.h"

#include "engine/Node.h"

namespace engine {

ScaleTo::ScaleTo(float duration, float sx, float sy)
    : IntervalAction(duration), endX_(sx), endY_(sy) {}

std::unique_ptr<ScaleTo> ScaleTo::create(float duration, float s) {
  return std::make_unique<ScaleTo>(duration, s, s);
}

std::unique_ptr<ScaleTo> ScaleTo::create(float duration, float sx, float sy) {
  return std::make_unique<ScaleTo>(duration, sx, sy);
}

void ScaleTo::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  startX_ = target->getScaleX();
  startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
  // This form gives the end values exactly at t = 1 (a + (b - a) * t may not).
  target_->setScale((1 - t) * startX_ + t * endX_, (1 - t) * startY_ + t * endY_);
}

std::unique_ptr<IntervalAction> ScaleTo::cloneInterval() const {
  return std::make_unique<ScaleTo>(getDuration(), endX_, endY_);
}

}  // namespace engine
