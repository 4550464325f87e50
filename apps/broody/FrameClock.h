#pragma once

// The game's clock in a window or a page: the game steps 1/60 s at a time,
// as many steps as the wall time since the last paint asks for, whatever
// the display paints (30, 60, 120 or 144 times a second): the visitors'
// walks, rests and fades count steps. The time left over carries to the
// next paint; after a stall (a tab put away, a debugger) at most
// kMaxSteps run and the rest is dropped, so the game never races to catch up.
class FrameClock {
 public:
  static constexpr double kStep = 1.0 / 60;
  static constexpr int kMaxSteps = 6;

  explicit FrameClock(double start) : last_(start) {}

  // The steps due at `now` (seconds on a steady clock).
  int advance(double now);
  // Starts again at `now`, owing nothing: the time a hidden window slept,
  // its game stopped, is not stepped afterwards.
  void resume(double now);

 private:
  double last_;
  double owed_ = 0;
};
