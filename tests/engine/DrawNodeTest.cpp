/*
 * Draws shapes on a DrawNode inside a scene, renders a frame and checks the triangles that reach
 * the renderer: their corners, areas and colours. The fixture puts the node at (100, 200), so
 * expected corners are the local ones, scaled where a test sets a scale, plus that offset. Shapes
 * have to be added before frame() is called, and renderer.triangles then holds the output of that
 * latest frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "WidgetTestSupport.h"
#include "engine/DrawNode.h"

using namespace engine;

namespace {

class DrawNodeTest : public widget_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    node = scene->addChild(DrawNode::create());
    node->setPosition(100, 200);
  }
  // Total area of a list of triangles.
  static float area(const std::vector<Vec2>& t) {
    float sum = 0;
    // The bound skips an incomplete triangle at the end. Each cross product counts by its absolute
    // value, so winding does not matter and overlapping triangles add up twice.
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
      Vec2 a = t[i], b = t[i + 1], c = t[i + 2];
      sum += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return sum;
  }
  DrawNode* node = nullptr;
};

TEST_F(DrawNodeTest, ACircleIsAFanFineEnoughToLookRound) {
  node->drawSolidCircle({-25, 0}, 32, {0, 204, 204, 255});
  frame();
  ASSERT_EQ(renderer.triangles.size(), 1u);
  const auto& pts = renderer.triangles[0].points;
  ASSERT_EQ(pts.size() % 3, 0u);
  // The local centre (-25, 0) moved by the node's position (100, 200).
  Vec2 centre(75, 200);
  for (size_t i = 0; i < pts.size(); i += 3) {
    EXPECT_EQ(pts[i], centre);
    for (size_t k = 1; k <= 2; ++k)
      EXPECT_NEAR(std::hypot(pts[i + k].x - centre.x, pts[i + k].y - centre.y), 32, 1e-3);
    // Short edges keep the polygon within a tenth of a unit of the circle.
    float edge = std::hypot(pts[i + 2].x - pts[i + 1].x, pts[i + 2].y - pts[i + 1].y);
    // edge / 64 is half the edge over the radius, so asin gives half the angle it spans and the
    // product is the gap between edge and arc.
    EXPECT_LT(32 * (1 - std::cos(std::asin(edge / 64))), 0.1f);
  }
  EXPECT_NEAR(area(pts), std::numbers::pi_v<float> * 32 * 32, 0.002 * 3217);
  EXPECT_EQ(renderer.triangles[0].color, (Color4B{0, 204, 204, 255}));
}

TEST_F(DrawNodeTest, ARectangleFillsTheSpanBetweenItsCornersUnderTheNodeTransform) {
  node->setScale(2);
  node->drawSolidRect({-25, -32}, {25, 32}, {220, 220, 220, 255});
  frame();
  ASSERT_EQ(renderer.triangles.size(), 1u);
  const auto& pts = renderer.triangles[0].points;
  ASSERT_EQ(pts.size(), 6u);
  // The 50 by 64 rectangle becomes 100 by 128 at scale 2.
  EXPECT_FLOAT_EQ(area(pts), 100 * 128);
  float x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
  for (Vec2 p : pts) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  // The left edge is 100 + 2 * -25 = 50 and the lowest y is 200 + 2 * -32 = 136.
  EXPECT_EQ(Rect(x0, y0, x1 - x0, y1 - y0), Rect(50, 136, 100, 128));
}

TEST_F(DrawNodeTest, TheNodesOpacityMultipliesEachShapesAlphaButNotItsColour) {
  node->setOpacity(128);
  node->setColor({10, 20, 30});
  node->drawDot({0, 0}, 5, {255, 255, 255, 255});
  node->drawSolidRect({0, 0}, {1, 1}, {255, 0, 0, 100});
  frame();
  ASSERT_EQ(renderer.triangles.size(), 2u);
  EXPECT_EQ(renderer.triangles[0].color, (Color4B{255, 255, 255, 128}));
  // 100 * 128 / 255 is about 50.2, which is stored as 50.
  EXPECT_EQ(renderer.triangles[1].color, (Color4B{255, 0, 0, 50}));

  node->setOpacity(0);
  frame();
  EXPECT_TRUE(renderer.triangles.empty());
}

TEST_F(DrawNodeTest, ClearingForgetsEverythingDrawnBefore) {
  node->drawSolidCircle({0, 0}, 32, {0, 204, 204, 255});
  node->drawSolidCircle({0, 0}, 25, {255, 255, 255, 255});
  EXPECT_EQ(node->getShapes().size(), 2u);
  node->clear();
  node->drawSolidRect({0, 0}, {4, 4}, {1, 2, 3, 255});
  frame();
  ASSERT_EQ(renderer.triangles.size(), 1u);
  EXPECT_EQ(renderer.triangles[0].color, (Color4B{1, 2, 3, 255}));
}

}  // namespace
