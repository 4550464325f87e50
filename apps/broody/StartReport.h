#pragma once

// With BROODY_START_REPORT set, one line goes to standard error after the
// first frame that shows the field taking input, the moment a cold start
// ends: "broody: field ready, N ms asleep", N the time spent waiting for the
// frames' beat until then (a window paces the title and the fade at 60
// frames a second; the headless demo never waits). The start-up benchmark
// times the line from outside the process. Without it, nothing.
class StartReport {
 public:
  StartReport();
  // Time spent waiting between frames.
  void slept(double seconds) { asleep_ += seconds; }
  // After each frame; the first one that shows the field out of any fade
  // is reported.
  void afterFrame();

 private:
  bool pending_;
  double asleep_ = 0;
};
