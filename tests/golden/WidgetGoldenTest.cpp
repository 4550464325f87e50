#include "GoldenTest.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/LayerColor.h"
#include "engine/Scale9Sprite.h"
#include "engine/ScrollView.h"

using namespace engine;

// One 24 x 24 panel (6-pixel coloured corners, a dark frame, a light centre)
// stretched to three sizes: the corners keep their size and colour, the
// frame stays 3 pixels thick. Then a panel smaller than its two caps
// (corners shrunk, no middle), one tinted green and half faded, and one
// with nine-slicing off (the whole picture stretched).
TEST_F(GoldenTest, NineSlicePanelsKeepTheirCornersAtAnySize) {
  Scene* scene = stage(220, 110);
  ASSERT_TRUE(scene);
  scene->addChild(LayerColor::create({120, 120, 140, 255}, 220, 110));
  const Rect caps(6, 6, 12, 12);
  const struct {
    Vec2 at;
    Size size;
  } panels[] = {{{10, 60}, {40, 40}}, {{60, 60}, {90, 40}}, {{160, 10}, {50, 90}},
                {{10, 10}, {8, 8}},   {{30, 10}, {60, 40}}, {{100, 10}, {50, 40}}};
  for (const auto& p : panels) {
    Scale9Sprite* s = scene->addChild(Scale9Sprite::create(
        engine::Director::getInstance()->getResources(), "panel.png", Rect(0, 0, 24, 24), caps));
    s->setAnchorPoint({0, 0});
    s->setPosition(p.at);
    s->setPreferredSize(p.size);
  }
  auto& kids = scene->getChildren();
  auto* tinted = static_cast<Scale9Sprite*>(kids[kids.size() - 2].get());
  tinted->setColor({120, 255, 120});
  tinted->setOpacity(128);
  static_cast<Scale9Sprite*>(kids.back().get())->setScale9Enabled(false);
  expectFrameMatches("nine_slice");
}

// A vertical scroll view of 100 x 70 over a 100 x 200 column of coloured
// bands, scrolled to the middle: the bands are cut at the view's edges and
// the scroll bar sits on the right. Beside it, shapes of a draw node: discs
// and rectangles with alpha, the node itself half faded.
TEST_F(GoldenTest, AScrollViewClipsItsContentAndDrawNodesFillShapes) {
  Scene* scene = stage(220, 100);
  ASSERT_TRUE(scene);
  scene->addChild(LayerColor::create({30, 30, 40, 255}, 220, 100));
  ScrollView* view = scene->addChild(ScrollView::create());
  view->setContentSize(Size(100, 70));
  view->setPosition(10, 15);
  view->setInnerContainerSize(Size(100, 200));
  const Color4B bands[] = {{230, 80, 80, 255},
                           {240, 180, 60, 255},
                           {90, 200, 90, 255},
                           {60, 160, 230, 255},
                           {150, 90, 220, 255}};
  for (int i = 0; i < 5; ++i)
    view->getInnerContainer()
        ->addChild(LayerColor::create(bands[i], 100, 40))
        ->setPosition(0, static_cast<float>(i * 40));
  view->setInnerContainerPosition(Vec2(0, -65));

  DrawNode* shapes = scene->addChild(DrawNode::create());
  shapes->setPosition(120, 0);
  shapes->drawSolidRect({5, 10}, {60, 50}, {255, 255, 255, 255});
  shapes->drawSolidCircle({40, 60}, 25, {255, 60, 60, 200});
  shapes->drawDot({75, 30}, 15, {60, 200, 255, 255});
  DrawNode* faded = scene->addChild(DrawNode::create());
  faded->setPosition(120, 0);
  faded->setOpacity(128);
  faded->drawSolidRect({50, 70}, {95, 95}, {255, 255, 0, 255});
  expectFrameMatches("scroll_view_and_shapes");
}
