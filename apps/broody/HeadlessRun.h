#pragma once

#include <iosfwd>
#include <memory>

#include "Options.h"
#include "ScriptApp.h"

// Plays without a display (offscreen video, software renderer, dummy audio)
// on a fixed 1/60 s frame clock: a second after launch, three taps across the
// lower part of the screen and a tilt to the right, with a screenshot after
// the first second and one at the end written into --out. Prints each file
// it wrote and a summary line.
class HeadlessRun {
 public:
  static int run(std::unique_ptr<ScriptApp> app, const Options& options, std::ostream& out);
};
