#pragma once

#include <memory>

#include "engine/IntervalAction.h"

namespace engine {

// Runs an action with back-out easing: it moves quickly, goes about 10 %
// past its end and settles back on it.
class EaseBackOut : public IntervalAction {
 public:
  explicit EaseBackOut(std::unique_ptr<IntervalAction> inner);
  // Null when there is no inner action.
  static std::unique_ptr<EaseBackOut> create(std::unique_ptr<IntervalAction> inner);

  // Eased progress: 0 at 0, exactly 1 at 1, above 1 in between near the end.
  static float ease(float t);

  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;
  std::unique_ptr<IntervalAction> cloneInterval() const override;

 private:
  std::unique_ptr<IntervalAction> inner_;
};

}  // namespace engine
