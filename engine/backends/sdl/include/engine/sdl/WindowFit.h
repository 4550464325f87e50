#pragma once

#include "engine/Geometry.h"

namespace engine::sdl {

// Where the device frame sits in a window of any size: scaled uniformly to
// fit and centred. A window with the frame's shape holds it exactly; a window
// the player resized to another shape gets black bars around it.
struct WindowFit {
  float scale = 1;
  Vec2 offset;

  static WindowFit of(Size frame, Size window) {
    WindowFit fit;
    if (frame.width <= 0 || frame.height <= 0) return fit;
    fit.scale = std::min(window.width / frame.width, window.height / frame.height);
    fit.offset = Vec2((window.width - frame.width * fit.scale) * 0.5f,
                      (window.height - frame.height * fit.scale) * 0.5f);
    return fit;
  }
  // A window point (origin top-left, y down) in frame pixels.
  Vec2 windowToFrame(Vec2 p) const {
    if (scale <= 0) return {0, 0};
    return {(p.x - offset.x) / scale, (p.y - offset.y) / scale};
  }
  // A rectangle in frame pixels (origin top-left) in window pixels.
  Rect frameToWindow(const Rect& r) const {
    return Rect(offset.x + r.minX() * scale, offset.y + r.minY() * scale, r.size.width * scale,
                r.size.height * scale);
  }
};

}  // namespace engine::sdl
