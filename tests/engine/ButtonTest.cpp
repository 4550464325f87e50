/*
 * Drives a button with touches at chosen canvas points and checks the events it reports, the
 * images it draws and whether a touch reaches a listener beneath it. The button's two listeners
 * write into one list, so a test can check the order of touch events and clicks together. Drawing
 * is checked from the images the renderer recorded for the last frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WidgetTestSupport.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/TouchListener.h"

using namespace engine;

namespace {

const char* name(Button::TouchEventType t) {
  switch (t) {
    case Button::TouchEventType::Began:
      return "began";
    case Button::TouchEventType::Moved:
      return "moved";
    case Button::TouchEventType::Ended:
      return "ended";
    case Button::TouchEventType::Canceled:
      return "canceled";
  }
  return "?";
}

// A 300 x 100 nine-slice button of a 40 x 40 image centred at (320, 500): it
// spans x 170..470, y 450..550.
class ButtonTest : public widget_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    writeImage("blank.png", 40, 40);
    writeImage("pressed.png", 40, 40);
    writeImage("off.png", 40, 40);
  }

  Button* button(Node* parent) {
    auto b = Button::create(engine::Director::getInstance()->getResources(), "blank.png");
    b->setScale9Enabled(true);
    // Borders of 16 on every side leave an 8 x 8 middle: 16 + 8 + 16 = 40. These slices are the
    // nine images the drawing tests count.
    b->setCapInsets(Rect(16, 16, 8, 8));
    b->setContentSize({300, 100});
    b->setPosition(320, 500);
    b->addTouchEventListener(
        [this](Button*, Button::TouchEventType t) { events.push_back(name(t)); });
    b->addClickEventListener([this](Button*) { events.push_back("click"); });
    return parent->addChild(std::move(b));
  }

  // Returning false leaves the touch unclaimed, so the listener just counts what got past the
  // button.
  void listenBelow() {
    auto l = TouchListener::create();
    l->onTouchBegan = [this](Touch*) {
      below++;
      return false;
    };
    scene->addEventListener(std::move(l));
  }

  // The canvas rectangle covered by the frame's images.
  Rect drawnBounds() const {
    // Starting inside out lets the first corner set all four limits. With no images the result has
    // a negative size, which matches none of the expected rectangles.
    float x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const auto& im : renderer.images)
      for (Vec2 p : im.corners) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
      }
    return Rect(x0, y0, x1 - x0, y1 - y0);
  }

  void expectDrawnBounds(Rect expected) const {
    Rect r = drawnBounds();
    EXPECT_NEAR(r.minX(), expected.minX(), 1e-3);
    EXPECT_NEAR(r.minY(), expected.minY(), 1e-3);
    EXPECT_NEAR(r.maxX(), expected.maxX(), 1e-3);
    EXPECT_NEAR(r.maxY(), expected.maxY(), 1e-3);
  }

  std::vector<std::string> events;
  int below = 0;
};

using Events = std::vector<std::string>;

TEST_F(ButtonTest, AReleaseInsideEndsAndOutsideCancels) {
  Button* b = button(scene);
  down({200, 460});
  // x 480 is outside the right edge at 470, yet the move is still reported and the button keeps
  // the touch. Where the finger lifts decides between ended and canceled.
  move({480, 500});
  move({460, 500});
  up({460, 540});
  EXPECT_EQ(events, (Events{"began", "moved", "moved", "ended", "click"}));
  EXPECT_EQ(b->getTouchBeganPosition(), Vec2(200, 460));
  EXPECT_EQ(b->getTouchMovePosition(), Vec2(460, 500));
  EXPECT_EQ(b->getTouchEndPosition(), Vec2(460, 540));

  events.clear();
  down({320, 500});
  move({320, 600});
  EXPECT_FALSE(b->isHighlighted());
  up({320, 600});
  EXPECT_EQ(events, (Events{"began", "moved", "canceled"}));

  events.clear();
  down({320, 500});
  // The cancel is queued and arrives in the next frame. The point is inside the button, so a
  // cancel gives no click even there.
  director->queueTouchCancelled(1, {320, 500});
  frame();
  EXPECT_EQ(events, (Events{"began", "canceled"}));

  // Outside the content rectangle nothing starts.
  events.clear();
  tap({160, 500});
  tap({320, 560});
  EXPECT_TRUE(events.empty());
}

TEST_F(ButtonTest, ThePressedLookFollowsTheFinger) {
  Button* b = button(scene);
  down({320, 500});
  EXPECT_TRUE(b->isHighlighted());
  move({320, 700});
  EXPECT_FALSE(b->isHighlighted());
  move({320, 520});
  EXPECT_TRUE(b->isHighlighted());
  up({320, 520});
  EXPECT_FALSE(b->isHighlighted());
}

TEST_F(ButtonTest, APressZoomsTheImageAroundItsCentreOnlyWithThePressedActionOn) {
  Button* b = button(scene);
  frame();
  EXPECT_EQ(renderer.images.size(), 9u);
  expectDrawnBounds(Rect(170, 450, 300, 100));

  // The pressed image grows by a tenth about (320, 500): 300 * 1.1 = 330 wide from 320 - 165 =
  // 155, and 110 high from 500 - 55 = 445. A zoom scale of 0.5 further down gives 1.5 times the
  // size: 450 x 150 from (95, 425).
  down({320, 500});
  expectDrawnBounds(Rect(155, 445, 330, 110));
  up({320, 500});

  b->setPressedActionEnabled(false);
  down({320, 500});
  expectDrawnBounds(Rect(170, 450, 300, 100));
  up({320, 500});

  b->setPressedActionEnabled(true);
  b->setZoomScale(0.5f);
  down({320, 500});
  expectDrawnBounds(Rect(95, 425, 450, 150));
}

TEST_F(ButtonTest, PressedAndDisabledImagesReplaceTheNormalOne) {
  Button* b = button(scene);
  ASSERT_TRUE(b->loadTexturePressed("pressed.png"));
  ASSERT_TRUE(b->loadTextureDisabled("off.png"));
  b->setPressedActionEnabled(false);
  frame();
  EXPECT_EQ(renderer.images.at(0).path, imagePath("blank.png"));
  down({320, 500});
  EXPECT_EQ(renderer.images.at(0).path, imagePath("pressed.png"));
  up({320, 500});
  b->setEnabled(false);
  frame();
  EXPECT_EQ(renderer.images.at(0).path, imagePath("off.png"));
  // Nine images, not eighteen: the disabled picture is sliced too and replaces the normal one
  // instead of covering it.
  EXPECT_EQ(renderer.images.size(), 9u);
}

TEST_F(ButtonTest, ColourAndOpacityTintTheImageAndAnInvisibleButtonStillTakesTouches) {
  Button* b = button(scene);
  b->setColor({0, 204, 204});
  b->setOpacity(100);
  frame();
  for (const auto& im : renderer.images) EXPECT_EQ(im.tint, (Color4B{0, 204, 204, 100}));

  // Zero opacity skips the drawing but not the hit test, unlike setVisible(false) in the next
  // test.
  b->setOpacity(0);
  tap({320, 500});
  EXPECT_TRUE(renderer.images.empty());
  EXPECT_EQ(events, (Events{"began", "ended", "click"}));
}

TEST_F(ButtonTest, AHiddenOrDisabledButtonLetsTheTouchThrough) {
  struct Case {
    const char* name;
    void (*prepare)(Node* holder, Button* b);
  };
  const Case cases[] = {
      {"parent invisible", [](Node* h, Button*) { h->setVisible(false); }},
      {"grandparent invisible", [](Node* h, Button*) { h->getParent()->setVisible(false); }},
      {"button invisible", [](Node*, Button* b) { b->setVisible(false); }},
      {"button disabled", [](Node*, Button* b) { b->setEnabled(false); }},
  };
  listenBelow();
  // Each row builds its own nodes and removes them at the end, so that a button from one row
  // cannot take the touch of the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Node* top = scene->addChild(Node::create());
    Node* holder = top->addChild(Node::create());
    c.prepare(holder, button(holder));
    below = 0;
    tap({320, 500});
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(below, 1);
    top->removeFromParent();
  }
  button(scene);
  below = 0;
  tap({320, 500});
  EXPECT_EQ(events, (Events{"began", "ended", "click"}));
  EXPECT_EQ(below, 0);
}

TEST_F(ButtonTest, AButtonSquashedToScaleZeroHasNoArea) {
  Node* holder = scene->addChild(Node::create());
  holder->setScale(0);
  button(holder);
  // Points inside its rectangle on the canvas and inside its own content size.
  tap({320, 500});
  // With scale 0 there is no way back from the canvas to the button's space. (150, 50) is the
  // middle of its 300 x 100 content, so it would hit if the point were used unconverted.
  tap({150, 50});
  EXPECT_TRUE(events.empty());
}

TEST_F(ButtonTest, TouchesAreSwallowedUnlessToldOtherwise) {
  listenBelow();
  Button* b = button(scene);
  EXPECT_TRUE(b->isSwallowTouches());
  tap({320, 500});
  EXPECT_EQ(below, 0);
  b->setSwallowTouches(false);
  tap({320, 500});
  EXPECT_EQ(below, 1);
}

TEST_F(ButtonTest, TheHitTestWorksInTheButtonsOwnSpace) {
  Node* holder = scene->addChild(Node::create());
  holder->setPosition(-320, -500);
  holder->setScale(2);
  button(holder);
  // Centred at (320, 500) in a parent scaled 2 and moved: x 20..620, y 400..600.
  tap({30, 410});
  // The first tap, (30, 410), is inside the scaled button but outside its unscaled 170..470 by
  // 450..550, so a test that ignored the parent would miss it. (10, 410) is left of x = 20 and
  // adds no events.
  tap({10, 410});
  EXPECT_EQ(events, (Events{"began", "ended", "click"}));
}

TEST_F(ButtonTest, LoadingTheNormalImageGivesItsSizeUnlessASliceSizeWasSet) {
  auto plain = Button::create(engine::Director::getInstance()->getResources(), "blank.png");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->getContentSize(), Size(40, 40));
  EXPECT_EQ(plain->getAnchorPoint(), Vec2(0.5f, 0.5f));
  EXPECT_STREQ(plain->className(), "Button");

  auto sliced = Button::create(engine::Director::getInstance()->getResources());
  sliced->setScale9Enabled(true);
  // The slice size is set before the image is loaded, so loading must leave 200 x 30 alone instead
  // of taking 40 x 40.
  sliced->setContentSize({200, 30});
  ASSERT_TRUE(sliced->loadTextureNormal("blank.png"));
  EXPECT_EQ(sliced->getContentSize(), Size(200, 30));

  std::vector<std::string> lines;
  // The sink holds a reference to lines, so it has to be taken off before the test returns. Each
  // of the two failed loads adds one line.
  setLogSink([&](const std::string& l) { lines.push_back(l); });
  EXPECT_EQ(Button::create(engine::Director::getInstance()->getResources(), "missing.png"),
            nullptr);
  EXPECT_FALSE(sliced->loadTexturePressed("missing.png"));
  EXPECT_EQ(lines.size(), 2u);
  setLogSink(nullptr);
}

}  // namespace
