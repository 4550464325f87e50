/*
 * Wraps a callback as an action of zero duration; update ignores the progress value and calls it,
 * an empty callback does nothing, and clones copy it.
 */
#include "engine/CallFunc.h"

#include <utility>

namespace engine {

CallFunc::CallFunc(std::function<void()> callback)
    : IntervalAction(0), callback_(std::move(callback)) {}

std::unique_ptr<CallFunc> CallFunc::create(std::function<void()> callback) {
  return std::make_unique<CallFunc>(std::move(callback));
}

void CallFunc::update(float) {
  if (callback_) callback_();
}

std::unique_ptr<IntervalAction> CallFunc::cloneInterval() const {
  return std::make_unique<CallFunc>(callback_);
}

}  // namespace engine
