#pragma once

#include <memory>

#include "Options.h"
#include "ScriptApp.h"

// Play in a window: the device frame scaled down to fit the display, input
// from the mouse, touch screen and keyboard, and the director ticked at its
// animation interval with the real time between frames (at most 0.1 s, so a
// stall does not leap the game ahead).
class WindowPlayer {
 public:
  static constexpr float kMaxFrameSeconds = 0.1f;
  // The exit status: 0 after the window is closed, 1 when it cannot open.
  static int run(std::unique_ptr<ScriptApp> app, const Options& options);
};
