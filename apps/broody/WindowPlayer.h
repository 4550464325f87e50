#pragma once

#include <memory>

#include "Options.h"
#include "ScriptApp.h"

// Play in a window: the device frame scaled down to fit the display, input
// from the mouse, touch screen and keyboard, and the game stepped on the
// fixed clock of FrameClock, painted at the director's animation interval
// (in a browser, at the display's rate).
class WindowPlayer {
 public:
  // The exit status: 0 after the window is closed, 1 when it cannot open.
  static int run(std::unique_ptr<ScriptApp> app, const Options& options);
};
