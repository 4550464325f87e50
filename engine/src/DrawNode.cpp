#include "engine/DrawNode.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Renderer.h"

namespace engine {

namespace {
// Longest edge of a circle's polygon, in node units: at this length the
// polygon strays less than a tenth of a unit from a circle of radius 32.
constexpr float kCircleEdge = 3.0f;
constexpr int kMinCircleSegments = 12;
}  // namespace

std::unique_ptr<DrawNode> DrawNode::create() {
  return std::make_unique<DrawNode>();
}

void DrawNode::drawSolidCircle(Vec2 center, float radius, Color4B color) {
  if (radius <= 0) return;
  const float tau = 2 * std::numbers::pi_v<float>;
  int segments =
      std::max(kMinCircleSegments, static_cast<int>(std::ceil(tau * radius / kCircleEdge)));
  Shape shape{{}, color};
  shape.triangles.reserve(static_cast<size_t>(segments) * 3);
  Vec2 previous = center + Vec2(radius, 0);
  for (int i = 1; i <= segments; ++i) {
    float angle = tau * static_cast<float>(i) / static_cast<float>(segments);
    // The last point closes the fan exactly where it started.
    Vec2 next = i == segments ? center + Vec2(radius, 0)
                              : center + Vec2(radius * std::cos(angle), radius * std::sin(angle));
    shape.triangles.insert(shape.triangles.end(), {center, previous, next});
    previous = next;
  }
  shapes_.push_back(std::move(shape));
}

void DrawNode::drawSolidRect(Vec2 origin, Vec2 destination, Color4B color) {
  Vec2 a = origin, b(destination.x, origin.y), c = destination, d(origin.x, destination.y);
  shapes_.push_back({{a, b, c, a, c, d}, color});
}

void DrawNode::drawDot(Vec2 position, float radius, Color4B color) {
  drawSolidCircle(position, radius, color);
}

void DrawNode::draw(const DrawContext& ctx) {
  if (!ctx.renderer || ctx.opacity == 0) return;
  for (const Shape& shape : shapes_) {
    auto alpha = static_cast<uint8_t>(unsigned(shape.color.a) * ctx.opacity / 255);
    if (alpha == 0) continue;
    std::vector<Vec2> points;
    points.reserve(shape.triangles.size());
    for (Vec2 p : shape.triangles) points.push_back(ctx.transform.apply(p));
    ctx.renderer->drawTriangles(points, {shape.color.r, shape.color.g, shape.color.b, alpha});
  }
}

}  // namespace engine
