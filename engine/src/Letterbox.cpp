/*
 * Scales an inner area to fit centred in an outer one with its proportions kept, then uses that
 * scale and viewport to convert points and rectangles between them.
 */
#include "engine/Letterbox.h"

namespace engine {

Letterbox Letterbox::fit(Size inner, Size outer) {
  Letterbox box;
  box.inner = inner;
  box.outer = outer;
  // An empty size would lead to a division by zero below, so scale keeps its default here.
  if (inner.width <= 0 || inner.height <= 0 || outer.width <= 0 || outer.height <= 0) {
    box.viewport = Rect(0, 0, inner.width, inner.height);
    return box;
  }
  // The relatively taller side decides. Inner 100 by 200 in outer 300 by 400 compares 1.33 with 2,
  // so the height limits: scale 2, width 200, and bands of 50 left and right.
  box.bandsAboveAndBelow = outer.height / outer.width > inner.height / inner.width;
  if (box.bandsAboveAndBelow) {
    box.scale = outer.width / inner.width;
    float h = inner.height * box.scale;
    box.viewport = Rect(0, (outer.height - h) * 0.5f, outer.width, h);
  } else {
    box.scale = outer.height / inner.height;
    float w = inner.width * box.scale;
    box.viewport = Rect((outer.width - w) * 0.5f, 0, w, outer.height);
  }
  return box;
}

Vec2 Letterbox::toInner(Vec2 p) const {
  return {(p.x - viewport.minX()) / scale, (p.y - viewport.minY()) / scale};
}

Vec2 Letterbox::toCanvas(Vec2 p) const {
  Vec2 q = toInner(p);
  // The canvas counts y from the opposite edge, so y is flipped within the inner height.
  return {q.x, inner.height - q.y};
}

Rect Letterbox::toOuter(const Rect& r) const {
  return Rect(viewport.minX() + r.minX() * scale, viewport.minY() + r.minY() * scale,
              r.size.width * scale, r.size.height * scale);
}

}  // namespace engine
