#include "engine/RepeatForever.h"

#include <algorithm>
#include <utility>

#include "engine/Log.h"

namespace engine {

RepeatForever::RepeatForever(std::unique_ptr<IntervalAction> inner) : inner_(std::move(inner)) {}

std::unique_ptr<RepeatForever> RepeatForever::create(std::unique_ptr<IntervalAction> inner) {
  if (!inner) {
    logLine("RepeatForever: no action to repeat");
    return nullptr;
  }
  return std::make_unique<RepeatForever>(std::move(inner));
}

void RepeatForever::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
  inner_->step(dt);
  // A callback inside may have stopped this action: target_ is then null.
  while (target_ && inner_->isDone()) {
    // Done may come a hair before the end: the excess is then none.
    double excess = std::max(0.0, inner_->getElapsed() - inner_->getDuration());
    // Each run is a whole run, stopped and started again, so that what the
    // inner action remembers at its start (an animation's original frame)
    // is what the target showed before the first run.
    inner_->stop();
    inner_->startWithTarget(target_);
    // A zero-duration action runs once per frame, not endlessly.
    if (inner_->getDuration() <= 0) break;
    inner_->step(static_cast<float>(excess));
  }
}

void RepeatForever::stop() {
  inner_->stop();
  Action::stop();
}

std::unique_ptr<Action> RepeatForever::clone() const {
  return std::make_unique<RepeatForever>(inner_->cloneInterval());
}

}  // namespace engine
