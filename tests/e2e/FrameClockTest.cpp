// The game's fixed clock: the same game time for the same wall time,
// whatever the display's paint rate.
#include <gtest/gtest.h>

#include <random>

#include "FrameClock.h"

namespace {

// Ten seconds of paints at each rate, each paint up to a fifth of a paint
// early or late: 600 steps, within one, at every rate, and never more than
// one step short or ahead along the way.
TEST(FrameClock, TenSecondsAreSixHundredStepsAtAnyPaintRate) {
  std::mt19937 bits(5);
  for (double rate : {30.0, 50.0, 60.0, 75.0, 120.0, 144.0, 240.0}) {
    SCOPED_TRACE(rate);
    std::uniform_real_distribution<double> jitter(-0.2 / rate, 0.2 / rate);
    FrameClock clock(100);
    long steps = 0;
    int paints = static_cast<int>(10 * rate);
    for (int i = 1; i <= paints; ++i) {
      double now = 100 + i / rate + (i < paints ? jitter(bits) : 0);
      steps += clock.advance(now);
      double due = (now - 100) * 60;
      ASSERT_LE(std::abs(steps - due), 1.5) << "paint " << i;
    }
    EXPECT_NEAR(steps, 600, 1);
  }
}

// A stall (a hidden tab, a debugger) runs at most kMaxSteps and drops the
// rest; a clock that goes back runs nothing.
TEST(FrameClock, AStallRunsABoundedNumberOfStepsAndTimeNeverRunsBack) {
  FrameClock clock(0);
  EXPECT_EQ(clock.advance(30), FrameClock::kMaxSteps);
  EXPECT_EQ(clock.advance(30 + 1.0 / 60), 1);
  EXPECT_EQ(clock.advance(29), 0);
  EXPECT_EQ(clock.advance(29 + 1.0 / 60), 1);
}

// Waking from the background owes nothing for the time the window slept:
// the next paint takes its one step, as after any paint.
TEST(FrameClock, ResumingOwesNothingForTheTimeAsleep) {
  FrameClock clock(0);
  clock.resume(600);
  EXPECT_EQ(clock.advance(600 + 1.0 / 60), 1);
}

}  // namespace
