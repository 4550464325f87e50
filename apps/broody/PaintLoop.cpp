/*
 * Paces paints against an advancing deadline, so a slightly late paint shortens the next sleep
 * instead of shifting the beat.
 */
#include "PaintLoop.h"

void PaintLoop::run(Window& window, double interval, double maxLate) {
  double next = window.now();
  while (window.paint()) {
    if (window.hidden()) {
      window.awaitEvent();
      next = window.now();
      window.woke(next);
      continue;
    }
    next += interval;
    double now = window.now();
    if (next < now - maxLate) next = now;
    if (next > now) window.sleep(next - now);
  }
}
