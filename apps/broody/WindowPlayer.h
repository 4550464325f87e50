#pragma once

#include <functional>
#include <memory>

#include "Options.h"
#include "ScriptApp.h"

struct SDL_Window;

// Play in a window: the device frame scaled down to fit the display, input
// from the mouse, touch screen and keyboard, and the game stepped on the
// fixed clock of FrameClock, painted at the director's animation interval
// (in a browser, at the display's rate).
class WindowPlayer {
 public:
  // Runs on the game's thread at the start of every paint, before the
  // window's events are read: a test plays the player there, pushing the
  // SDL events a mouse and keyboard would give into the game's window.
  using BeforePaint = std::function<void(SDL_Window*)>;

  // The exit status: 0 after the window is closed or the game quit, 1 when
  // it cannot open.
  static int run(std::unique_ptr<ScriptApp> app, const Options& options,
                 BeforePaint beforePaint = {});
};
