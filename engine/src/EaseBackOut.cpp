/*
 * Plays an inner action along a curve that overshoots the end and settles back. Start, update and
 * stop are passed on, and only the progress value is changed.
 */
#include "engine/EaseBackOut.h"

#include <utility>

#include "engine/Log.h"

namespace engine {

// The base is initialised first, so the duration is read before inner is moved; inner must not be
// null.
EaseBackOut::EaseBackOut(std::unique_ptr<IntervalAction> inner)
    : IntervalAction(inner->getDuration()), inner_(std::move(inner)) {}

std::unique_ptr<EaseBackOut> EaseBackOut::create(std::unique_ptr<IntervalAction> inner) {
  if (!inner) {
    logLine("EaseBackOut: no action to ease");
    return nullptr;
  }
  return std::make_unique<EaseBackOut>(std::move(inner));
}

float EaseBackOut::ease(float t) {
  // The overshoot constant gives a peak about 10 % past the end.
  constexpr float k = 1.70158f;
  t -= 1;
  // At 0.5, t becomes -0.5 and the result is about 1.088; 0 and 1 map to themselves.
  return t * t * ((k + 1) * t + k) + 1;
}

void EaseBackOut::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  inner_->startWithTarget(target);
}

void EaseBackOut::update(float t) {
  inner_->update(ease(t));
}

void EaseBackOut::stop() {
  inner_->stop();
  IntervalAction::stop();
}

std::unique_ptr<IntervalAction> EaseBackOut::cloneInterval() const {
  return std::make_unique<EaseBackOut>(inner_->cloneInterval());
}

}  // namespace engine
