#pragma once

#include <memory>

#include "engine/Action.h"

namespace engine {

// An action that runs for a fixed time. step() turns frame times into
// progress and hands it to update(); concrete actions implement update(t)
// only, so wrappers (easing, sequences) can drive them by progress alone.
class IntervalAction : public Action {
 public:
  // Frame times that add up to a duration in decimal may fall a hair short
  // of it in binary: an end this close counts as reached.
  static constexpr double kEndSlack = 1e-6;

  explicit IntervalAction(double duration);

  void startWithTarget(Node* target) override;
  // Every step adds its whole dt, the first one included: an action started
  // between two frames has run for the full dt of the next frame when that
  // frame is drawn. So a 0.07 s-per-frame animation started in frame N and
  // stepped in frame N+1 with dt 0.07 already shows its second picture.
  void step(float dt) final;
  // Done once a step has reached the duration, within kEndSlack; a
  // zero-duration action is done after its first step.
  bool isDone() const override { return done_; }

  // t is the progress: 0 at the start, 1 at the end. Easing may pass values
  // slightly outside 0..1.
  virtual void update(float t) = 0;

  std::unique_ptr<Action> clone() const final { return cloneInterval(); }
  virtual std::unique_ptr<IntervalAction> cloneInterval() const = 0;

  // Durations and elapsed time are kept in double so that frame times of
  // exactly an animation's delay land exactly on its frame boundaries.
  double getDuration() const { return duration_; }
  // Time since the start; past the duration on the last step by the excess
  // that repeats carry into the next run.
  double getElapsed() const { return elapsed_; }

 private:
  double duration_;
  double elapsed_ = 0;
  bool done_ = false;
};

}  // namespace engine
