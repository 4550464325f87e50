#pragma once

#include <functional>
#include <memory>

#include "engine/IntervalAction.h"

namespace engine {

// Calls a function once and is done, taking no time. The function may stop
// actions or remove the target: the action manager defers their deletion.
class CallFunc : public IntervalAction {
 public:
  explicit CallFunc(std::function<void()> callback);
  static std::unique_ptr<CallFunc> create(std::function<void()> callback);

  void update(float t) override;
  std::unique_ptr<IntervalAction> cloneInterval() const override;

 private:
  std::function<void()> callback_;
};

}  // namespace engine
