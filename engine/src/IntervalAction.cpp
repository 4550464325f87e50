/*
 * Turns accumulated step time into a progress fraction for update().
 */
#include "engine/IntervalAction.h"

#include <algorithm>

namespace engine {

IntervalAction::IntervalAction(double duration) : duration_(std::max(0.0, duration)) {}

void IntervalAction::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  elapsed_ = 0;
  done_ = false;
}

void IntervalAction::step(float dt) {
  elapsed_ += dt;
  done_ = elapsed_ >= duration_ - kEndSlack;
  // With duration 2, elapsed 0.5 gives 0.25; an overshooting last step still gives exactly 1.
  update(done_ ? 1.0f : static_cast<float>(elapsed_ / duration_));
}

}  // namespace engine
