#include "FrameClock.h"

#include <algorithm>
#include <cmath>

int FrameClock::advance(double now) {
  owed_ = std::min(owed_ + std::max(0.0, now - last_), kMaxSteps * kStep);
  last_ = now;
  // A paint a little early (a timer's or a display's jitter) still takes its
  // step, and the next paint pays the time back: a 60 Hz display gets one
  // step a paint rather than none now and two next time.
  constexpr double kSlack = 0.25;
  int steps = static_cast<int>(std::floor(owed_ / kStep + kSlack));
  owed_ -= steps * kStep;
  return steps;
}

void FrameClock::resume(double now) {
  last_ = now;
  owed_ = 0;
}
