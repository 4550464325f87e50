#pragma once

#include <iosfwd>
#include <memory>

#include "Options.h"
#include "ScriptApp.h"

// Plays without a display (offscreen video, software renderer, dummy audio):
// the automatic demo. In a temporary save of its own with the tutorial
// finished, on a virtual clock that moves 1/60 s a frame, it goes from the
// title to the field, taps visitors for three minutes of game time, then
// clears the field and waits for the curtain. It writes screenshots of the
// title, the full field and the empty field into --out and prints a summary.
class HeadlessRun {
 public:
  static int run(std::unique_ptr<ScriptApp> app, const Options& options, std::ostream& out);
};
