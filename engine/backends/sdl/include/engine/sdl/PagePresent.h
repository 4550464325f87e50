#pragma once

#include <vector>

#include "engine/Geometry.h"
#include "engine/sdl/Canvas.h"
#include "engine/sdl/PageFrame.h"

namespace engine::sdl {

// How a browser page shows the game's frames: on its canvas element's 2D
// context, put from the game's memory, only the boxes that changed. A
// WebGL canvas would take every frame whole, and a browser without a
// graphics processor reads it back at every commit; SDL's own framebuffer
// for a page converts every pixel in script and keeps the canvas at CSS
// pixels, half the device's on a 2x screen.
class PagePresent {
 public:
  // The canvas element's size in pixels: its CSS box times the device's
  // pixel ratio (SDL sizes it so for a window that allows high density).
  Size outputSize() const;
  // Puts the canvas at `placement`'s corner, one canvas pixel to one pixel
  // of the element (the renderer makes the canvas that size), only inside
  // `frame` and black around it. Only the `changed` boxes go when they are
  // told, unless `whole` or the page's canvas lost its pixels since (a
  // resize resets them).
  void present(const Canvas& canvas, const Rect& placement, const Rect& frame,
               const std::vector<Canvas::Box>* changed, bool whole);

 private:
  PageFrame image_;
  // Where the last frame went, in the element's pixels.
  Canvas::Box shown_;
  int outputWidth_ = 0;
  int outputHeight_ = 0;
  // The boxes handed to the page: x0, y0, x1, y1 each, in canvas pixels.
  std::vector<int> boxes_;
};

}  // namespace engine::sdl
