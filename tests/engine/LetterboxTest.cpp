#include <gtest/gtest.h>

#include "engine/Letterbox.h"

using namespace engine;

namespace {

TEST(LetterboxTest, TheSideThatFitsFillsTheBoxExactlyAndTheOtherIsCentred) {
  struct Case {
    Size inner;
    Size outer;
    bool bandsAboveAndBelow;
    float scale;
    Rect viewport;
  };
  const Case cases[] = {
      // A tall phone: bands above and below.
      {{640, 1136}, {1080, 2400}, true, 1080.0f / 640, {0, 241.5f, 1080, 1917}},
      // A wide frame: bands left and right.
      {{640, 1136}, {1536, 1536}, false, 1536.0f / 1136, {335.32394f, 0, 865.35211f, 1536}},
      // The canvas's own shape at another size: no bands, not even tiny ones.
      {{640, 1136}, {320, 568}, false, 0.5f, {0, 0, 320, 568}},
      {{640, 1252}, {1080, 2400}, true, 1080.0f / 640, {0, 143.625f, 1080, 2112.75f}},
  };
  for (const Case& c : cases) {
    Letterbox box = Letterbox::fit(c.inner, c.outer);
    EXPECT_EQ(box.bandsAboveAndBelow, c.bandsAboveAndBelow) << c.outer.width;
    EXPECT_FLOAT_EQ(box.scale, c.scale) << c.outer.width;
    EXPECT_FLOAT_EQ(box.viewport.minX(), c.viewport.minX()) << c.outer.width;
    EXPECT_FLOAT_EQ(box.viewport.minY(), c.viewport.minY()) << c.outer.width;
    EXPECT_FLOAT_EQ(box.viewport.size.width, c.viewport.size.width) << c.outer.width;
    EXPECT_FLOAT_EQ(box.viewport.size.height, c.viewport.size.height) << c.outer.width;
    EXPECT_EQ(box.bandHeight(), c.bandsAboveAndBelow ? c.viewport.minY() : 0.0f);
    EXPECT_EQ(box.bandWidth(), c.bandsAboveAndBelow ? 0.0f : box.viewport.minX());
  }
}

TEST(LetterboxTest, PointsMapBetweenTheBoxAndThePicture) {
  Letterbox box = Letterbox::fit({640, 1136}, {1080, 2400});
  Vec2 topLeft = box.toInner({0, 241.5f});
  EXPECT_FLOAT_EQ(topLeft.x, 0);
  EXPECT_FLOAT_EQ(topLeft.y, 0);
  // On a canvas y grows upwards: the top-left is at the canvas's full height.
  Vec2 canvas = box.toCanvas({1080, 241.5f});
  EXPECT_FLOAT_EQ(canvas.x, 640);
  EXPECT_FLOAT_EQ(canvas.y, 1136);
  Rect whole = box.toOuter(Rect(0, 0, 640, 1136));
  EXPECT_FLOAT_EQ(whole.minY(), 241.5f);
  EXPECT_FLOAT_EQ(whole.size.height, 1917);
}

}  // namespace
