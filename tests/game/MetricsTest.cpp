/*
 * Checks how a frame in pixels becomes a canvas 640 units wide, and how a nested node's place in
 * its layer is worked out. The first test gives the shared director a frame size and then the
 * design height chosen for it; Helper's measures depend on both, so they are read last. The second
 * test needs only a small tree of nodes.
 */
#include "GameTestBase.h"
#include "app/AppDelegate.h"
#include "engine/Node.h"
#include "services/Helper.h"

namespace {

class MetricsTest : public GameTestBase {};

TEST_F(MetricsTest, EachCanvasHasItsScaleBarsAndAdjustments) {
  struct Case {
    float w, h;  // frame pixels
    float canvas, scale, upDown, rightLeft, adjust, base;
  };
  // The last two columns follow from the canvas height: adjust is 1136 less the height and base is
  // half of what exceeds 960, so 1194 gives -58 and 117. The bars share what the scaled canvas
  // leaves: 1920 - 1.6875 * 1136 = 3, or 1.5 at each end.
  const Case cases[] = {
      {640, 1136, 1136, 1, 0, 0, 0, 88},
      {1080, 1920, 1136, 1080.0f / 640, 1.5f, 0, 0, 88},  // 1.7777 > 1.775: the width fits
      {1080, 2400, 1252, 1080.0f / 640, (2400 - 1080.0f / 640 * 1252) / 2, 0, -116, 146},
      {1000, 1900, 1252, 1900.0f / 1252, 0, (1000 - 1900.0f / 1252 * 640) / 2, -116, 146},
      {1000, 1850, 1194, 1850.0f / 1194, 0, (1000 - 1850.0f / 1194 * 640) / 2, -58, 117},
      {1000, 1600, 1066, 1600.0f / 1066, 0, (1000 - 1600.0f / 1066 * 640) / 2, 70, 53},
      {768, 1024, 960, 1024.0f / 960, 0, (768 - 1024.0f / 960 * 640) / 2, 176, 0},
      {640, 2000, 1252, 1, (2000 - 1252.0f) / 2, 0, -116, 146},  // far taller than any canvas
  };
  engine::Director* d = engine::Director::getInstance();
  for (const Case& c : cases) {
    d->setFrameSize({c.w, c.h});
    d->setDesignResolutionSize(640, AppDelegate::designHeightForFrame({c.w, c.h}));
    std::string what = std::to_string(int(c.w)) + "x" + std::to_string(int(c.h));
    EXPECT_EQ(d->getVisibleSize().height, c.canvas) << what;
    EXPECT_NEAR(Helper::getCanvasSize(c.scale * 10), 10, 1e-3) << what;
    EXPECT_NEAR(Helper::getUpDownBlackHeight(), c.upDown, 1e-2) << what;
    EXPECT_NEAR(Helper::getRightLeftBlackWidth(), c.rightLeft, 1e-2) << what;
    EXPECT_NEAR(Helper::getUpBlank(), 100 / c.scale, 1e-2) << what;
    // No host banner: the bottom blank is what the bar does not already give, never negative.
    EXPECT_EQ(Helper::getDownBlank(), 0) << what;
    EXPECT_EQ(Helper::getAdjustY(), c.adjust) << what;
    EXPECT_EQ(Helper::getBaseY(), c.base) << what;
  }
  EXPECT_EQ(Helper::getHeaderH(), 70);
  EXPECT_EQ(Helper::getFooterButtonAreaH(), 160);
  EXPECT_EQ(Helper::getRealFooterH(), 160);
}

TEST_F(MetricsTest, AbsolutePositionsWalkUpToTheLayerWithoutRotation) {
  auto layer = engine::Node::create();
  engine::Node* outer = layer->addChild(engine::Node::create());
  outer->setContentSize({100, 50});
  outer->setAnchorPoint({0.5f, 0.5f});
  outer->setPosition(200, 300);
  outer->setScale(2);
  outer->setRotation(30);
  engine::Node* inner = outer->addChild(engine::Node::create());
  inner->setPosition(60, 30);
  engine::Vec2 p = Helper::getAbsolutePos(layer.get(), inner);
  // The inner node is 10 right of and 5 above the outer one's anchor at (50, 25); doubled, that
  // gives (220, 310), and the 30 degrees are ignored.
  EXPECT_FLOAT_EQ(p.x, 200 + (60 - 50) * 2);
  EXPECT_FLOAT_EQ(p.y, 300 + (30 - 25) * 2);
  EXPECT_EQ(Helper::getAbsolutePos(layer.get(), outer), outer->getPosition());
}

}  // namespace
