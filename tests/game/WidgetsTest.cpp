/*
 * Tests the widgets that Helper builds: the toggle, text and select buttons, the scroll bar and
 * the grouping of digits. The toggle is judged by the triangles it leaves in a drawing node, the
 * buttons by their sizes and colours. The scroll bar is driven by touches queued at the director
 * and run frame by frame, and then the knob and the content are checked against each other.
 */
#include <algorithm>

#include "GameTestBase.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "services/Helper.h"

namespace {

class WidgetsTest : public GameTestBase {
 protected:
  void SetUp() override {
    GameTestBase::SetUp();
    d = engine::Director::getInstance();
    d->getFileUtils().setSearchPaths({std::string(BROODY_SOURCE_DIR) + "/assets"});
    d->runWithScene(engine::Scene::create(engine::Director::getInstance()->getResources()));
    d->tick(0);
    scene = d->getRunningScene();
  }
  // Advances the game by one sixtieth of a second, which also handles the touches queued before
  // it.
  void frame() { d->tick(1.0f / 60); }

  engine::Director* d = nullptr;
  engine::Scene* scene = nullptr;
};

// Bounds of every point a drawing node holds.
engine::Rect extent(const engine::DrawNode& node, engine::Color4B only) {
  // The bounds start inside out so that the first point sets all four. If no shape has the colour
  // they stay so, and the width comes out as -1e9 - 1e9 = -2e9, which the toggle test uses as its
  // sign of nothing found.
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const auto& shape : node.getShapes()) {
    if (!(shape.color == only)) continue;
    for (engine::Vec2 p : shape.triangles) {
      x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
      x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
  }
  return engine::Rect(x0, y0, x1 - x0, y1 - y0);
}

TEST_F(WidgetsTest, TheToggleIsAPillWithItsKnobOnTheStateSide) {
  auto node = std::make_unique<engine::DrawNode>();
  const engine::Color4B on{0, 204, 204, 255}, off{220, 220, 220, 255}, white{255, 255, 255, 255};
  Helper::makeToggle(node.get(), true);
  EXPECT_EQ(node->getTag(), 1);
  engine::Rect pill = extent(*node, on);
  EXPECT_NEAR(pill.size.width, 114, 0.5);
  EXPECT_NEAR(pill.size.height, 64, 0.5);
  // The knob sits in the middle of the pill's round end: half the width less half the height, 57 -
  // 32 = 25.
  EXPECT_NEAR(extent(*node, white).midX(), 25, 0.5);

  // Drawn again, the old drawing goes: nothing turquoise is left.
  Helper::makeToggle(node.get(), false);
  EXPECT_EQ(node->getTag(), 0);
  EXPECT_EQ(extent(*node, on).size.width, -2e9f);
  EXPECT_NEAR(extent(*node, off).size.width, 114, 0.5);
  EXPECT_NEAR(extent(*node, white).midX(), -25, 0.5);
}

TEST_F(WidgetsTest, ATextButtonOfSizeZeroIsExactlyItsText) {
  auto button = Helper::makeTextButton("List of Tools", 20, 0, 0, {0, 0, 255});
  ASSERT_NE(button, nullptr);
  auto label =
      Helper::makeLabel("List of Tools", 20, {0, 0, 255}, engine::TextHAlignment::Center, 0);
  EXPECT_EQ(button->getContentSize(), label->getContentSize());
  EXPECT_EQ(button->getOpacity(), 0);
  auto sized = Helper::makeTextButton("x", 20, 200, 40, {0, 0, 0});
  EXPECT_EQ(sized->getContentSize(), engine::Size(200, 40));
  auto select = Helper::makeSelectButtonWithText(300, 100, "SAVE", 24);
  EXPECT_EQ(select->getContentSize(), engine::Size(300, 100));
  EXPECT_EQ(select->getColor(), (engine::Color3B{0, 204, 204}));
}

class ScrollBarTest : public WidgetsTest {
 protected:
  // A 400-high view in a frame at the canvas origin, with content of the height.
  void build(float contentHeight) {
    auto frameNode = engine::Node::create();
    frameNode->setContentSize({500, 400});
    holder = scene->addChild(std::move(frameNode));
    auto v = engine::ScrollView::create();
    v->setContentSize({500, 400});
    v->setInnerContainerSize({500, contentHeight});
    view = holder->addChild(std::move(v));
    // Comes after both sizes are set, since whether a bar is made depends on the content being
    // taller than the view.
    Helper::putScrollBar(scene, view, holder, {255, 0, 0});
  }
  engine::Node* knob() {
    // The knob is the first child of the track's first child. Null means that no bar was made.
    engine::Node* track = holder->getChildByName("scroll_bar_back");
    return track ? track->getChildren()[0]->getChildren()[0].get() : nullptr;
  }
  void drag(float fromY, float toY) {
    // With the frame 500 wide this is x = 525, just right of the view, where the bar is. It serves
    // as a canvas position only because the frame stands at the origin.
    float x = holder->getContentSize().width + 25;
    d->queueTouchBegan(1, {x, fromY});
    // Each touch gets a frame of its own, so press, move and release arrive as separate steps.
    frame();
    d->queueTouchMoved(1, {x, toY});
    frame();
    d->queueTouchEnded(1, {x, toY});
    frame();
  }
  engine::Node* holder = nullptr;
  engine::ScrollView* view = nullptr;
};

TEST_F(ScrollBarTest, ContentThatFitsGetsNoBarAndLosesTheOwnBar) {
  build(300);
  EXPECT_FALSE(view->isScrollBarEnabled());
  EXPECT_EQ(holder->getChildByName("scroll_bar_back"), nullptr);
}

TEST_F(ScrollBarTest, TheKnobFollowsTheContentAndDraggingTheBarJumpsIt) {
  build(1200);
  ASSERT_NE(knob(), nullptr);
  // Content showing its top: knob at the top of its travel (400 - 100 - 5).
  EXPECT_NEAR(knob()->getPositionY(), 295, 1e-3);
  view->jumpToBottom();
  // The bottom of the travel mirrors the top: 100 + 5 = 105.
  EXPECT_NEAR(knob()->getPositionY(), 105, 1e-3);

  // Dragging past either end holds the knob at that end.
  drag(200, 900);
  EXPECT_NEAR(knob()->getPositionY(), 295, 1e-3);
  // The content's top shows when its container is lowered by the hidden height, 400 - 1200 = -800;
  // at 0 its bottom shows.
  EXPECT_NEAR(view->getInnerContainerPosition().y, -800, 1e-2);
  drag(200, -300);
  EXPECT_NEAR(knob()->getPositionY(), 105, 1e-3);
  EXPECT_NEAR(view->getInnerContainerPosition().y, 0, 1e-2);
  // Halfway up the travel shows the middle of the content.
  drag(200, 200);
  // The middle of the travel is (105 + 295) / 2 = 200, and half of -800 is -400.
  EXPECT_NEAR(knob()->getPositionY(), 200, 1e-3);
  EXPECT_NEAR(view->getInnerContainerPosition().y, -400, 1e-2);
}

TEST(ConmaTest, GroupsThousandsButNotNegatives) {
  struct Case {
    int n;
    const char* text;
  };
  // 999 and 1000 stand on either side of the first comma, 1005 needs its zeros kept after the
  // comma, and 2147483647 is the largest 32-bit int.
  for (Case c : {Case{0, "0"}, Case{999, "999"}, Case{1000, "1,000"}, Case{1000000, "1,000,000"},
                 Case{2147483647, "2,147,483,647"}, Case{-1234, "-1234"}, Case{1005, "1,005"}})
    EXPECT_EQ(Helper::addConma(c.n), c.text) << c.n;
}

}  // namespace
