#pragma once

#include "engine/Geometry.h"

namespace engine {

// How a picture is shown whole inside a box of another shape: scaled
// uniformly, centred, with black bands along the two sides it does not reach.
// The design canvas sits in the device frame this way (the director's
// letterbox, which the renderer draws into and the game keeps its banners
// clear of), and the device frame sits in a resized window the same way.
//
// Both rectangles have their origin at the top-left, y down. The side that
// fits fills the box exactly, so a frame of the canvas's shape has no bands
// at all, not bands a rounding error wide.
struct Letterbox {
  Size inner;  // what is shown whole, in its own units
  Size outer;  // where it is shown, in pixels
  float scale = 1;
  Rect viewport;  // the inner picture in outer pixels
  // True when the width fills the box (bands above and below); otherwise the
  // height does (bands left and right, or none).
  bool bandsAboveAndBelow = false;

  static Letterbox fit(Size inner, Size outer);

  // An outer point in inner units (both origins top-left).
  Vec2 toInner(Vec2 outerPoint) const;
  // An outer point on a canvas whose origin is its bottom-left corner.
  Vec2 toCanvas(Vec2 outerPoint) const;
  // An inner rectangle in outer pixels.
  Rect toOuter(const Rect& innerRect) const;
  // The height of each band above and below, and the width of each band
  // left and right, in outer pixels.
  float bandHeight() const { return bandsAboveAndBelow ? viewport.minY() : 0; }
  float bandWidth() const { return bandsAboveAndBelow ? 0 : viewport.minX(); }
};

}  // namespace engine
