// The window's loop: a steady beat on screen, and no wakeups at all while
// the window is hidden, whatever the time away.
#include <gtest/gtest.h>

#include "PaintLoop.h"

namespace {

// A window on a virtual clock: shown for a second, hidden until the player
// brings it back ten seconds later, then shown for another second.
class TimedWindow : public PaintLoop::Window {
 public:
  static constexpr double kHide = 1, kShow = 11, kQuit = 12;

  bool paint() override {
    ++(hidden() ? hiddenPaints : shownPaints);
    return clock < kQuit;
  }
  bool hidden() override { return clock >= kHide && clock < kShow; }
  double now() override { return clock; }
  void sleep(double seconds) override { clock += seconds; }
  // The only event while hidden is the one that shows the window again.
  void awaitEvent() override {
    ++waits;
    clock = std::max(clock, kShow);
  }
  void woke(double t) override { wokeAt = t; }

  double clock = 0;
  int shownPaints = 0, hiddenPaints = 0, waits = 0;
  double wokeAt = -1;
};

TEST(PaintLoop, AHiddenWindowWaitsForItsNextEventInsteadOfPaintingAtTheBeat) {
  TimedWindow window;
  PaintLoop::run(window, 1.0 / 60, 0.1);
  // The paint that found the window hidden, then one wait for ten seconds.
  EXPECT_EQ(window.hiddenPaints, 1);
  EXPECT_EQ(window.waits, 1);
  EXPECT_DOUBLE_EQ(window.wokeAt, TimedWindow::kShow);
  // Sixty paints a second on screen, before and after; the beat restarts on
  // waking instead of paying back the time away.
  EXPECT_NEAR(window.shownPaints, 121, 2);
}

}  // namespace
