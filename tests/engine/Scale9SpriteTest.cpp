#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "WidgetTestSupport.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scale9Sprite.h"

using namespace engine;

namespace {

using widget_test::RecordingRenderer;

// One quad as "screen [x0,y0]-[x1,y1] tex [u,v at bottom-left]-[u,v at top-right]",
// flagged when its corners are not an axis-aligned rectangle in both spaces.
std::string describe(const RecordingRenderer::Image& im) {
  const auto& c = im.corners;
  const auto& t = im.texCoords;
  bool square = c[1].x == c[3].x && c[1].y == c[0].y && c[2].x == c[0].x && c[2].y == c[3].y &&
                t[1].x == t[3].x && t[1].y == t[0].y && t[2].x == t[0].x && t[2].y == t[3].y;
  char buf[160];
  std::snprintf(buf, sizeof buf, "screen [%g,%g]-[%g,%g] tex [%g,%g]-[%g,%g]%s", c[0].x, c[0].y,
                c[3].x, c[3].y, t[0].x, t[0].y, t[3].x, t[3].y, square ? "" : " skewed");
  return buf;
}

std::vector<std::string> describeAll(const RecordingRenderer& r) {
  std::vector<std::string> out;
  for (const auto& im : r.images) out.push_back(describe(im));
  return out;
}

// Expected quads of a grid: screen cuts x and y (y up), source cuts u and v
// (v down from the top), bottom row first, each row left to right.
std::vector<std::string> grid(std::vector<float> x, std::vector<float> y, std::vector<float> u,
                              std::vector<float> v) {
  std::vector<std::string> out;
  size_t rows = y.size() - 1;
  for (size_t row = 0; row < rows; ++row) {
    for (size_t col = 0; col + 1 < x.size(); ++col) {
      char buf[160];
      // The bottom screen row shows the bottom of the source.
      std::snprintf(buf, sizeof buf, "screen [%g,%g]-[%g,%g] tex [%g,%g]-[%g,%g]", x[col], y[row],
                    x[col + 1], y[row + 1], u[col], v[rows - row], u[col + 1], v[rows - row - 1]);
      out.push_back(buf);
    }
  }
  return out;
}

class Scale9SpriteTest : public widget_test::WidgetTest {
 protected:
  Scale9Sprite* place(std::unique_ptr<Scale9Sprite> s, Size size) {
    EXPECT_TRUE(s);
    if (!s) return nullptr;
    s->setAnchorPoint({0, 0});
    s->setPosition(10, 20);
    s->setContentSize(size);
    return scene->addChild(std::move(s));
  }
};

TEST_F(Scale9SpriteTest, AStretchedSliceKeepsItsCornersAndStretchesTheRest) {
  // A 40 x 40 piece at (40, 8) of a larger sheet, caps of 16 all round.
  writeImage("sheet.png", 80, 48);
  place(Scale9Sprite::create(engine::Director::getInstance()->getResources(), "sheet.png",
                             Rect(40, 8, 40, 40), Rect(16, 16, 8, 8)),
        {100, 60});
  frame();
  EXPECT_EQ(describeAll(renderer),
            grid({10, 26, 94, 110}, {20, 36, 64, 80}, {40, 56, 64, 80}, {8, 24, 32, 48}));
  for (const auto& im : renderer.images) EXPECT_EQ(im.path, imagePath("sheet.png"));
}

TEST_F(Scale9SpriteTest, UnevenCapsAreMeasuredFromTheTopLeftOfTheSource) {
  // Left 4, right 40 - 4 - 10 = 26, top 6, bottom 20 - 6 - 2 = 12.
  writeImage("odd.png", 40, 20);
  place(Scale9Sprite::create(engine::Director::getInstance()->getResources(), "odd.png",
                             Rect(0, 0, 40, 20), Rect(4, 6, 10, 2)),
        {200, 50});
  frame();
  EXPECT_EQ(describeAll(renderer),
            grid({10, 14, 184, 210}, {20, 32, 64, 70}, {0, 4, 14, 40}, {0, 6, 8, 20}));
}

TEST_F(Scale9SpriteTest, ContentSmallerThanTheCapsShrinksThemAndDropsTheMiddle) {
  writeImage("blank.png", 40, 40);
  place(Scale9Sprite::create(engine::Director::getInstance()->getResources(), "blank.png",
                             Rect(0, 0, 40, 40), Rect(16, 16, 8, 8)),
        {20, 10});
  frame();
  // Caps of 16 + 16 on 20 across and on 10 up: each shrinks to half the length.
  EXPECT_EQ(describeAll(renderer), (std::vector<std::string>{
                                       "screen [10,20]-[20,25] tex [0,40]-[16,24]",
                                       "screen [20,20]-[30,25] tex [24,40]-[40,24]",
                                       "screen [10,25]-[20,30] tex [0,16]-[16,0]",
                                       "screen [20,25]-[30,30] tex [24,16]-[40,0]",
                                   }));
}

TEST_F(Scale9SpriteTest, AWholeImageWithoutInsetsTakesTheMiddleThird) {
  writeImage("plain.png", 30, 30);
  auto s = Scale9Sprite::create(engine::Director::getInstance()->getResources(), "plain.png");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->getContentSize(), Size(30, 30));
  EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
  place(std::move(s), {90, 90});
  frame();
  EXPECT_EQ(describeAll(renderer),
            grid({10, 20, 90, 100}, {20, 30, 100, 110}, {0, 10, 20, 30}, {0, 10, 20, 30}));
}

TEST_F(Scale9SpriteTest, ARotatedFrameIsReadSidewaysFromTheSheet) {
  // A 40 x 20 picture stored turned a quarter clockwise at (100, 50): it
  // occupies 20 x 40 pixels of the sheet.
  writeImage("atlas.png", 256, 256);
  auto f = std::make_shared<SpriteFrame>();
  f->texturePath = imagePath("atlas.png");
  f->rect = Rect(100, 50, 40, 20);
  f->rotated = true;
  f->originalSize = Size(40, 20);
  place(Scale9Sprite::createWithSpriteFrame(f, Rect(10, 5, 20, 10)), {40, 20});
  frame();
  ASSERT_EQ(renderer.images.size(), 9u);
  // The picture's bottom-left corner is the region's top-left, its top-right
  // corner the region's bottom-right.
  EXPECT_EQ(renderer.images[0].texCoords[0], Vec2(100, 50));
  EXPECT_EQ(renderer.images[8].texCoords[3], Vec2(120, 90));
  // The bottom-left piece (10 wide, 5 high) spans 5 across and 10 down in the sheet.
  EXPECT_EQ(renderer.images[0].texCoords[1], Vec2(100, 60));
  EXPECT_EQ(renderer.images[0].texCoords[2], Vec2(105, 50));
}

TEST_F(Scale9SpriteTest, ColourTintsAndOpacityFadesEveryPiece) {
  writeImage("blank.png", 40, 40);
  Scale9Sprite* s = place(Scale9Sprite::create(engine::Director::getInstance()->getResources(),
                                               "blank.png", Rect(0, 0, 40, 40), Rect(16, 16, 8, 8)),
                          {60, 60});
  s->setColor({0, 204, 204});
  s->setOpacity(128);
  frame();
  ASSERT_EQ(renderer.images.size(), 9u);
  for (const auto& im : renderer.images) EXPECT_EQ(im.tint, (Color4B{0, 204, 204, 128}));

  s->setOpacity(0);
  frame();
  EXPECT_TRUE(renderer.images.empty());
}

TEST_F(Scale9SpriteTest, WithSlicingOffTheWholeSourceIsStretchedAsOneQuad) {
  writeImage("blank.png", 40, 40);
  Scale9Sprite* s = place(Scale9Sprite::create(engine::Director::getInstance()->getResources(),
                                               "blank.png", Rect(0, 0, 40, 40), Rect(16, 16, 8, 8)),
                          {60, 30});
  s->setScale9Enabled(false);
  frame();
  EXPECT_EQ(describeAll(renderer), grid({10, 70}, {20, 50}, {0, 40}, {0, 40}));
}

TEST_F(Scale9SpriteTest, AMissingImageOrUnknownFrameGivesNullAndOneLogLine) {
  std::vector<std::string> lines;
  setLogSink([&](const std::string& l) { lines.push_back(l); });
  EXPECT_EQ(Scale9Sprite::create(engine::Director::getInstance()->getResources(), "missing.png"),
            nullptr);
  EXPECT_EQ(lines.size(), 1u);
  writeImage("small.png", 10, 10);
  EXPECT_EQ(Scale9Sprite::create(engine::Director::getInstance()->getResources(), "small.png",
                                 Rect(20, 20, 5, 5), Rect()),
            nullptr);
  EXPECT_EQ(lines.size(), 2u);
  EXPECT_EQ(Scale9Sprite::createWithSpriteFrame(nullptr), nullptr);
  EXPECT_EQ(lines.size(), 3u);
  setLogSink(nullptr);
}

}  // namespace
