#pragma once

// The window's loop between paints. A window on screen paints at a steady
// beat (the director's animation interval); after a long stall the beat
// restarts. A hidden one (minimised, the game in the background) draws
// nothing and steps nothing, so it waits for the window's next event
// instead of waking 60 times a second; the time it slept is not the game's
// to catch up (the game reads the wall clock for its time away).
class PaintLoop {
 public:
  // What the loop paints and how it waits: the window's, or a test's.
  class Window {
   public:
    virtual ~Window() = default;
    // One paint: events, steps, the drawing. False once the player quit.
    virtual bool paint() = 0;
    virtual bool hidden() = 0;
    // Seconds on a steady clock.
    virtual double now() = 0;
    virtual void sleep(double seconds) = 0;
    // Returns once an event is queued, leaving it for the next paint.
    virtual void awaitEvent() = 0;
    // Woken from a hidden wait at `now`.
    virtual void woke(double now) = 0;
  };

  // Paints until the player quits; `interval` is the seconds between paints
  // and `maxLate` how far behind the beat may fall before it restarts.
  static void run(Window& window, double interval, double maxLate);
};
