#pragma once

#include <memory>

#include "engine/IntervalAction.h"

namespace engine {

// Scales the target from its scale at the start to the given one, linearly;
// the last step sets the end scale exactly.
class ScaleTo : public IntervalAction {
 public:
  ScaleTo(float duration, float sx, float sy);
  static std::unique_ptr<ScaleTo> create(float duration, float s);
  static std::unique_ptr<ScaleTo> create(float duration, float sx, float sy);

  void startWithTarget(Node* target) override;
  void update(float t) override;
  std::unique_ptr<IntervalAction> cloneInterval() const override;

 private:
  float startX_ = 1, startY_ = 1;
  float endX_, endY_;
};

}  // namespace engine
