#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WidgetTestSupport.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/TouchListener.h"
#include "engine/WheelListener.h"

using namespace engine;

namespace {

using Type = ScrollView::EventType;

const char* name(Type t) {
  switch (t) {
    case Type::Scrolling:
      return "scrolling";
    case Type::ScrollToTop:
      return "top";
    case Type::ScrollToBottom:
      return "bottom";
    case Type::ScrollToLeft:
      return "left";
    case Type::ScrollToRight:
      return "right";
    case Type::BounceTop:
      return "bounce top";
    case Type::BounceBottom:
      return "bounce bottom";
    case Type::BounceLeft:
      return "bounce left";
    case Type::BounceRight:
      return "bounce right";
    case Type::AutoScrollEnded:
      return "ended";
  }
  return "?";
}

using Names = std::vector<std::string>;

// A 200 x 300 view at (100, 100) onto a 200 x 1000 container: the container's
// y runs from -700 (top shown) to 0 (bottom shown).
class ScrollViewTest : public widget_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    auto v = ScrollView::create();
    v->setContentSize({200, 300});
    v->setInnerContainerSize({200, 1000});
    v->setPosition(100, 100);
    v->setInertiaScrollEnabled(false);
    v->addEventListener([this](ScrollView*, Type t) { events.push_back(name(t)); });
    view = scene->addChild(std::move(v));
  }

  float y() const { return view->getInnerContainerPosition().y; }
  // Events other than Scrolling, which comes with every step.
  Names milestones() const {
    Names out;
    for (const auto& e : events)
      if (e != "scrolling") out.push_back(e);
    return out;
  }
  // Drags the finger up by `step` per frame for `frames` frames from (200, 150)
  // and lets go, frames of dt seconds.
  void flick(float step, int frames, float dt) {
    director->queueTouchBegan(1, {200, 150});
    frame(dt);
    for (int i = 1; i <= frames; ++i) {
      director->queueTouchMoved(1, {200, 150 + step * static_cast<float>(i)});
      frame(dt);
    }
    director->queueTouchEnded(1, {200, 150 + step * static_cast<float>(frames)});
    frame(dt);
  }
  // Runs frames until the view is at rest (at most ten seconds).
  void settle(float dt = 1.0f / 60) {
    for (int i = 0; i < static_cast<int>(10 / dt) && view->isAutoScrolling(); ++i) frame(dt);
  }

  ScrollView* view = nullptr;
  Names events;
};

TEST_F(ScrollViewTest, AFreshViewShowsTheTopAndTheContainerIsNeverSmallerThanTheView) {
  EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -700));
  EXPECT_EQ(view->getAnchorPoint(), Vec2(0, 0));
  EXPECT_STREQ(view->className(), "ScrollView");
  view->setInnerContainerSize({50, 50});
  EXPECT_EQ(view->getInnerContainerSize(), Size(200, 300));
  EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));
  // Growing again keeps the top in view.
  view->setInnerContainerSize({200, 500});
  EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -200));
}

TEST_F(ScrollViewTest, DraggingMovesTheContentWithTheFingerAndStopsAtTheEnds) {
  down({200, 250});
  move({200, 300});
  EXPECT_TRUE(view->isDragging());
  EXPECT_FLOAT_EQ(y(), -650);
  move({200, 200});
  EXPECT_FLOAT_EQ(y(), -700);
  move({200, 1100});
  EXPECT_FLOAT_EQ(y(), 0);
  up({200, 1100});
  EXPECT_FALSE(view->isDragging());
  EXPECT_FALSE(view->isAutoScrolling());

  // A finger that starts outside the view moves nothing.
  down({50, 250});
  move({50, 100});
  up({50, 100});
  EXPECT_FLOAT_EQ(y(), 0);
}

TEST_F(ScrollViewTest, AWheelTurnOverTheViewMovesTheContentAsADragAndStopsAtTheEnds) {
  // What the scene behind the view hears.
  int behind = 0;
  scene->addEventListener(WheelListener::create([&behind](Vec2, Vec2) {
    behind++;
    return true;
  }));
  auto turn = [this](Vec2 at, float dy) {
    director->queueInput(InputEvent::wheel(at, {0, dy}));
    frame();
  };
  // Turned towards the player (a finger moving up): the content follows.
  turn({200, 250}, 80);
  EXPECT_FLOAT_EQ(y(), -620);
  turn({200, 250}, -30);
  EXPECT_FLOAT_EQ(y(), -650);
  // Never past an end, and nothing is left moving.
  turn({200, 250}, -200);
  EXPECT_FLOAT_EQ(y(), -700);
  for (int i = 0; i < 10; ++i) turn({200, 250}, 100);
  EXPECT_FLOAT_EQ(y(), 0);
  EXPECT_FALSE(view->isAutoScrolling());
  EXPECT_EQ(milestones(), (Names{"top", "bottom"}));
  EXPECT_EQ(behind, 0);
  // Away from the view the turn is not the view's.
  turn({50, 250}, -100);
  EXPECT_FLOAT_EQ(y(), 0);
  EXPECT_EQ(behind, 1);
  // Content that fits leaves it to what is behind.
  view->setInnerContainerSize({200, 300});
  turn({200, 250}, -100);
  EXPECT_EQ(behind, 2);
}

TEST_F(ScrollViewTest, AWheelTurnGoesToTheFrontmostTakerOnly) {
  view->setBounceEnabled(true);
  // A dialog over the view takes every turn.
  Node* dialog = scene->addChild(Node::create(), 5);
  dialog->addEventListener(WheelListener::create([](Vec2, Vec2) { return true; }));
  director->queueInput(InputEvent::wheel({200, 250}, {0, 100}));
  frame();
  EXPECT_FLOAT_EQ(y(), -700);
  dialog->removeFromParent();
  // A horizontal turn is not a vertical view's: it stays put, even with bounce.
  director->queueInput(InputEvent::wheel({200, 250}, {100, 0}));
  frame();
  EXPECT_FLOAT_EQ(y(), -700);
  // With bounce on a turn still stops at the end instead of pulling past it.
  director->queueInput(InputEvent::wheel({200, 250}, {0, -100}));
  frame();
  EXPECT_FLOAT_EQ(y(), -700);
  EXPECT_FALSE(view->isAutoScrolling());
}

TEST_F(ScrollViewTest, AHorizontalViewScrollsAlongX) {
  view->setDirection(ScrollView::Direction::Horizontal);
  view->setContentSize({300, 200});
  view->setInnerContainerSize({1000, 200});
  EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));
  down({300, 200});
  move({200, 250});
  EXPECT_EQ(view->getInnerContainerPosition(), Vec2(-100, 0));
  move({-700, 250});
  EXPECT_EQ(view->getInnerContainerPosition(), Vec2(-700, 0));
  up({-700, 250});
  EXPECT_EQ(milestones(), Names{"right"});
  view->jumpToLeft();
  EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));
  view->jumpToRight();
  EXPECT_EQ(view->getInnerContainerPosition(), Vec2(-700, 0));
  EXPECT_EQ(milestones(), (Names{"right", "left", "right"}));
}

TEST_F(ScrollViewTest, AFlingSlowsDownToRest) {
  view->setInertiaScrollEnabled(true);
  flick(20, 5, 1.0f / 60);
  ASSERT_TRUE(view->isAutoScrolling());
  std::vector<float> ys{y()};
  for (int i = 0; i < 600 && view->isAutoScrolling(); ++i) {
    frame();
    ys.push_back(y());
  }
  ASSERT_FALSE(view->isAutoScrolling());
  // Every step goes on upwards and is no longer than the one before.
  for (size_t i = 2; i < ys.size(); ++i) {
    EXPECT_GE(ys[i], ys[i - 1]);
    EXPECT_LE(ys[i] - ys[i - 1], ys[i - 1] - ys[i - 2] + 1e-3f);
  }
  // Let go at -600 at 1200 units a second, it coasts about 1200 / 4 = 300 further.
  EXPECT_NEAR(ys.back() - -600, 300, 5);
  EXPECT_EQ(milestones(), Names{"ended"});
  frame();
  EXPECT_EQ(y(), ys.back());
}

TEST_F(ScrollViewTest, AFlingCoversTheSameGroundAtAnyFrameRate) {
  view->setInertiaScrollEnabled(true);
  // The same 1200 units a second, then half a second of frames, then rest.
  flick(20, 6, 1.0f / 60);
  for (int i = 0; i < 30; ++i) frame(1.0f / 60);
  float halfSecondAt60 = y();
  settle(1.0f / 60);
  float restAt60 = y();
  view->jumpToTop();
  flick(40, 3, 1.0f / 30);
  for (int i = 0; i < 15; ++i) frame(1.0f / 30);
  EXPECT_NEAR(y(), halfSecondAt60, 3);
  settle(1.0f / 30);
  EXPECT_NEAR(y(), restAt60, 3);
}

TEST_F(ScrollViewTest, AFlingStopsAtTheEndWithoutBounce) {
  view->setInertiaScrollEnabled(true);
  flick(60, 5, 1.0f / 60);
  settle();
  EXPECT_FLOAT_EQ(y(), 0);
  EXPECT_EQ(milestones(), (Names{"bottom", "ended"}));
}

TEST_F(ScrollViewTest, PulledPastAnEndTheContentSpringsBack) {
  view->setBounceEnabled(true);
  down({200, 300});
  move({200, 200});
  // The finger went 100 down; past the top the content follows half as far.
  EXPECT_FLOAT_EQ(y(), -750);
  move({200, 160});
  EXPECT_FLOAT_EQ(y(), -770);
  up({200, 160});
  EXPECT_EQ(milestones(), Names{"bounce top"});
  settle();
  EXPECT_FLOAT_EQ(y(), -700);
  EXPECT_EQ(milestones(), (Names{"bounce top", "ended"}));
}

TEST_F(ScrollViewTest, EveryMoveOfTheContainerIsReported) {
  down({200, 150});
  move({200, 160});
  move({200, 170});
  up({200, 170});
  EXPECT_EQ(events, (Names{"scrolling", "scrolling"}));

  events.clear();
  view->jumpToBottom();
  EXPECT_EQ(events, (Names{"scrolling", "bottom"}));
  events.clear();
  view->jumpToTop();
  EXPECT_EQ(events, (Names{"scrolling", "top"}));
  events.clear();
  view->setInnerContainerPosition({0, -300});
  view->setInnerContainerPosition({0, -300});
  EXPECT_EQ(events, Names{"scrolling"});
  // Positions beyond the limits are held at them.
  view->setInnerContainerPosition({50, 100});
  EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));
}

TEST_F(ScrollViewTest, ChildrenAreDrawnInsideAClipOfTheView) {
  writeImage("row.png", 100, 40);
  view->getInnerContainer()
      ->addChild(Sprite::create(engine::Director::getInstance()->getResources(), "row.png"))
      ->setPosition(100, 950);
  frame();
  EXPECT_EQ(renderer.calls, (Names{"push_clip", "image", "triangles", "pop_clip"}));
  EXPECT_EQ(renderer.clips.at(0), Rect(100, 100, 200, 300));
  // The sprite sits 50 below the container's top, which is at the view's top.
  EXPECT_EQ(renderer.images.at(0).corners[0], Vec2(150, 330));

  view->setScrollBarEnabled(false);
  scene->setScale(0.5f);
  frame();
  EXPECT_EQ(renderer.calls, (Names{"push_clip", "image", "pop_clip"}));
  EXPECT_EQ(renderer.clips.at(0), Rect(50, 50, 100, 150));

  view->setVisible(false);
  frame();
  EXPECT_TRUE(renderer.calls.empty());
}

TEST_F(ScrollViewTest, TheOwnBarShowsWhichPartIsInView) {
  auto barSpan = [this] {
    float lo = 1e9, hi = -1e9;
    for (Vec2 p : renderer.triangles.at(0).points) lo = std::min(lo, p.y), hi = std::max(hi, p.y);
    return std::pair(lo, hi);
  };
  frame();
  // 3 units in from the ends; 300 / 1000 of the 294-unit track long.
  EXPECT_NEAR(barSpan().second, 397, 1e-3);
  EXPECT_NEAR(barSpan().second - barSpan().first, 88.2, 1e-3);
  view->jumpToBottom();
  frame();
  EXPECT_NEAR(barSpan().first, 103, 1e-3);

  // Content that fits has no bar.
  view->setInnerContainerSize({200, 300});
  frame();
  EXPECT_TRUE(renderer.triangles.empty());
}

class ScrollViewButtonTest : public ScrollViewTest {
 protected:
  void SetUp() override {
    ScrollViewTest::SetUp();
    writeImage("row.png", 100, 40);
  }
  // A 100 x 40 button at a place in the container (its centre).
  Button* button(Vec2 at) {
    auto b = Button::create(engine::Director::getInstance()->getResources(), "row.png");
    b->setPosition(at);
    b->addTouchEventListener([this](Button*, Button::TouchEventType t) {
      static const char* names[] = {"began", "moved", "ended", "canceled"};
      presses.push_back(names[static_cast<int>(t)]);
    });
    return view->getInnerContainer()->addChild(std::move(b));
  }
  Names presses;
};

TEST_F(ScrollViewButtonTest, AButtonInsideTakesATapAndTheContentStaysPut) {
  // Container (100, 950) is canvas (200, 350).
  button({100, 950});
  tap({200, 350});
  EXPECT_EQ(presses, (Names{"began", "ended"}));
  EXPECT_FLOAT_EQ(y(), -700);
}

TEST_F(ScrollViewButtonTest, AFingerThatScrollsFromAButtonCancelsItsPress) {
  button({100, 950});
  down({200, 350});
  move({200, 355});
  // A few units are still a press.
  EXPECT_EQ(presses, (Names{"began", "moved"}));
  EXPECT_FLOAT_EQ(y(), -700);
  move({200, 380});
  EXPECT_EQ(presses, (Names{"began", "moved", "canceled"}));
  EXPECT_FLOAT_EQ(y(), -675);
  move({200, 420});
  up({200, 420});
  EXPECT_EQ(presses, (Names{"began", "moved", "canceled"}));
  EXPECT_FLOAT_EQ(y(), -635);
}

TEST_F(ScrollViewButtonTest, AButtonScrolledOutOfViewTakesNoTouches) {
  // Container (100, 650) is canvas (200, 50), below the view.
  button({100, 650});
  int below = 0;
  auto l = TouchListener::create();
  l->onTouchBegan = [&below](Touch*) {
    below++;
    return false;
  };
  scene->addEventListener(std::move(l));
  tap({200, 50});
  EXPECT_TRUE(presses.empty());
  EXPECT_EQ(below, 1);
  // Scrolled into view it works.
  view->setInnerContainerPosition({0, -400});
  tap({200, 350});
  EXPECT_EQ(presses, (Names{"began", "ended"}));
}

}  // namespace
