/*
 * Does the 2D arithmetic for placing and hit-testing boxes. Rect derives its edges from an origin
 * and a size, and its tests and overlaps work on those edges. Affine carries points and rectangles
 * from one space to another, chains with operator* and goes back through inverse(). Everything is
 * a value: operations return new objects and leave their operands unchanged.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

// Plain value types shared by every node: points, sizes, rectangles and the
// 2D affine transform that maps a node's space into its parent's.

struct Vec2 {
  float x = 0;
  float y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr bool operator==(const Vec2&) const = default;
};

struct Size {
  float width = 0;
  float height = 0;
  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}
  constexpr bool operator==(const Size&) const = default;
};

// Sizes are expected to be non-negative: with a negative width minX() exceeds maxX() and
// containsPoint() matches no point.
struct Rect {
  Vec2 origin;
  Size size;
  constexpr Rect() = default;
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  float minX() const { return origin.x; }
  float minY() const { return origin.y; }
  float maxX() const { return origin.x + size.width; }
  float maxY() const { return origin.y + size.height; }
  float midX() const { return origin.x + size.width * 0.5f; }
  float midY() const { return origin.y + size.height * 0.5f; }
  // Edges count as inside, so a point on the border of a button still hits it.
  bool containsPoint(Vec2 p) const {
    return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
  }
  // Rectangles that merely touch count as intersecting, although intersection() gives them a zero
  // size.
  bool intersects(const Rect& o) const {
    return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
  }
  Rect intersection(const Rect& o) const {
    float x0 = std::max(minX(), o.minX());
    float y0 = std::max(minY(), o.minY());
    float x1 = std::min(maxX(), o.maxX());
    float y1 = std::min(maxY(), o.maxY());
    // Without this, disjoint rectangles would yield negative sizes.
    if (x1 <= x0 || y1 <= y0) return Rect(x0, y0, 0, 0);
    return Rect(x0, y0, x1 - x0, y1 - y0);
  }
  constexpr bool operator==(const Rect&) const = default;
};

// x' = a*x + c*y + tx ; y' = b*x + d*y + ty
struct Affine {
  // These defaults form the identity, which identity() and inverse() return as {}.
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine identity() { return {}; }
  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // this * o: apply o first, then this.
  Affine operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Affine inverse() const {
    float det = a * d - b * c;
    // A transform that flattens the plane cannot be undone, so the identity is returned instead of
    // dividing by zero.
    if (det == 0) return {};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The translation is undone in the inverted axes: with a = d = 2 and tx = 10, x = 3 maps to
    // 16, and back as 0.5 * 16 - 5 = 3.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  // Gives the upright box around the four mapped corners, since rotation can swap which corner is
  // lowest: a quarter turn (b = 1, c = -1, a = d = 0) takes (0, 0, 4, 2) to (-2, 0, 2, 4).
  Rect applyToRect(const Rect& r) const {
    Vec2 p[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}),
                 apply({r.minX(), r.maxY()}), apply({r.maxX(), r.maxY()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
      x0 = std::min(x0, q.x);
      x1 = std::max(x1, q.x);
      y0 = std::min(y0, q.y);
      y1 = std::max(y1, q.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
  }
};

}  // namespace engine
