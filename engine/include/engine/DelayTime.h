#pragma once

#include <memory>

#include "engine/IntervalAction.h"

namespace engine {

// Waits; used to space the steps of a sequence.
class DelayTime : public IntervalAction {
 public:
  explicit DelayTime(float duration) : IntervalAction(duration) {}
  static std::unique_ptr<DelayTime> create(float duration);

  void update(float) override {}
  std::unique_ptr<IntervalAction> cloneInterval() const override;
};

}  // namespace engine
