/*
 * Makes an action that carries just a duration, and clones it with the same one.
 */
#include "engine/DelayTime.h"

namespace engine {

std::unique_ptr<DelayTime> DelayTime::create(float duration) {
  return std::make_unique<DelayTime>(duration);
}

std::unique_ptr<IntervalAction> DelayTime::cloneInterval() const {
  return std::make_unique<DelayTime>(getDuration());
}

}  // namespace engine
