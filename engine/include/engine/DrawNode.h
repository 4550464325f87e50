#pragma once

#include <memory>
#include <vector>

#include "engine/Color.h"
#include "engine/Node.h"

namespace engine {

// Filled shapes drawn in the node's own space and kept until clear(). The
// node's displayed opacity multiplies each shape's alpha; its colour is not
// applied (each shape has its own).
class DrawNode : public Node {
 public:
  // One drawn shape as filled triangles, three points each, in node space.
  struct Shape {
    std::vector<Vec2> triangles;
    Color4B color;
  };

  static std::unique_ptr<DrawNode> create();

  // A disc as a fan of triangles, fine enough that a radius of a few dozen
  // units shows no corners.
  void drawSolidCircle(Vec2 center, float radius, Color4B color);
  // The axis-aligned rectangle between two opposite corners.
  void drawSolidRect(Vec2 origin, Vec2 destination, Color4B color);
  // A round dot: the same disc as drawSolidCircle.
  void drawDot(Vec2 position, float radius, Color4B color);
  void clear() { shapes_.clear(); }
  const std::vector<Shape>& getShapes() const { return shapes_; }

  void draw(const DrawContext& ctx) override;
  const char* className() const override { return "DrawNode"; }

 private:
  std::vector<Shape> shapes_;
};

}  // namespace engine
