/*
 * Checks how menus turn touches into item callbacks, which of the two item images shows, and how a
 * row of items is placed. The fixture writes one button image and builds items whose callback
 * appends the item's tag to a shared list, so tests send touches and then compare that list. A
 * listener on the scene counts the touches a menu lets through. The alignment tests need no
 * touches and work on menus that are never added to a scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WidgetTestSupport.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/Sprite.h"
#include "engine/TouchListener.h"

using namespace engine;

namespace {

// A 100 x 40 button image; items log "press <tag>" when activated.
class MenuTest : public widget_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    writeImage("button.png", 100, 40);
  }

  std::unique_ptr<MenuItemSprite> item(int tag, Vec2 at) {
    // Both images come from the same picture, so the darker colour is what tells the pressed one
    // apart in the recorded draws.
    auto pressed = Sprite::create(engine::Director::getInstance()->getResources(), "button.png");
    pressed->setColor({100, 100, 100});
    auto i = MenuItemSprite::create(
        Sprite::create(engine::Director::getInstance()->getResources(), "button.png"),
        std::move(pressed),
        [this](Node* sender) { presses.push_back("press " + std::to_string(sender->getTag())); });
    i->setTag(tag);
    i->setPosition(at);
    return i;
  }

  // A menu holding one item centred at (320, 500), so it spans x 270..370, y 480..520.
  MenuItemSprite* oneItemMenu(Node* parent) {
    // The parent owns the menu and the menu owns the item; callers get plain pointers. The member
    // keeps the latest menu, so a second call replaces it.
    Menu* m = parent->addChild(Menu::create(engine::Director::getInstance()->getResources()));
    menu = m;
    return m->addChild(item(7, {320, 500}));
  }

  // Records which touches reach the scene's own listener, under everything.
  void listenBelow() {
    auto l = TouchListener::create();
    // Returning false leaves the touch unclaimed: the listener counts it and takes no further
    // part.
    l->onTouchBegan = [this](Touch*) {
      below++;
      return false;
    };
    scene->addEventListener(std::move(l));
  }

  Menu* menu = nullptr;
  std::vector<std::string> presses;
  int below = 0;
};

TEST_F(MenuTest, MenusAndItemsStartWhereLayersAndSpritesDo) {
  auto m = Menu::create(engine::Director::getInstance()->getResources());
  EXPECT_EQ(m->getAnchorPoint(), Vec2(0, 0));
  EXPECT_EQ(m->getPosition(), Vec2(0, 0));
  EXPECT_EQ(m->getContentSize(), director->getVisibleSize());
  auto i = item(1, {0, 0});
  EXPECT_EQ(i->getAnchorPoint(), Vec2(0.5f, 0.5f));
  EXPECT_EQ(i->getContentSize(), Size(100, 40));
  // The image is anchored at its corner, so at the item's origin it covers exactly the item's own
  // area.
  EXPECT_EQ(i->getNormalImage()->getAnchorPoint(), Vec2(0, 0));
  EXPECT_STREQ(m->className(), "Menu");
  EXPECT_STREQ(i->className(), "MenuItemSprite");
}

TEST_F(MenuTest, TheCallbackFiresOnReleaseOverTheItemOnly) {
  MenuItemSprite* first = oneItemMenu(scene);
  // The second item spans y 580..620, which leaves a gap from 520 to 580 where neither is hit.
  menu->addChild(item(8, {320, 600}));

  tap({360, 515});
  EXPECT_EQ(presses, std::vector<std::string>{"press 7"});

  // Released off the item: nothing.
  presses.clear();
  // The touch starts on the first item and ends at y 560, in the gap between the two.
  down({320, 500});
  move({320, 560});
  up({320, 560});
  EXPECT_TRUE(presses.empty());
  EXPECT_FALSE(first->isSelected());

  // Slid from one item to the other: the one released on fires.
  down({320, 500});
  move({320, 600});
  up({320, 600});
  EXPECT_EQ(presses, std::vector<std::string>{"press 8"});

  // Lifted over the other item without a move in between: the one under the
  // finger at the end fires.
  down({320, 500});
  up({320, 600});
  EXPECT_EQ(presses, (std::vector<std::string>{"press 8", "press 8"}));

  // A touch that is cancelled presses nothing.
  down({320, 500});
  director->queueTouchCancelled(1, {320, 500});
  frame();
  // Still the two presses from before the cancelled touch.
  EXPECT_EQ(presses.size(), 2u);
  EXPECT_FALSE(first->isSelected());
}

TEST_F(MenuTest, ThePressedImageShowsWhileATouchIsHeldOnTheItem) {
  MenuItemSprite* i = oneItemMenu(scene);
  Node* normal = i->getNormalImage();
  Node* pressed = i->getSelectedImage();
  EXPECT_TRUE(normal->isVisible() && !pressed->isVisible());

  down({320, 500});
  EXPECT_TRUE(!normal->isVisible() && pressed->isVisible());
  frame();
  // One recorded image means that the hidden one was not drawn, and its tint of 100 shows that it
  // was the pressed one.
  ASSERT_EQ(renderer.images.size(), 1u);
  EXPECT_EQ(renderer.images[0].tint, (Color4B{100, 100, 100, 255}));

  move({320, 560});
  EXPECT_TRUE(normal->isVisible() && !pressed->isVisible());
  // Coming back onto the item within the same touch shows the pressed image again.
  move({330, 505});
  EXPECT_TRUE(!normal->isVisible() && pressed->isVisible());
  up({330, 505});
  EXPECT_TRUE(normal->isVisible() && !pressed->isVisible());
}

TEST_F(MenuTest, AHiddenOrDisabledMenuOrItemLetsTheTouchThrough) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture and must reach the
    // nodes through their arguments.
    void (*prepare)(Node* holder, Menu* menu, MenuItem* item);
  };
  const Case cases[] = {
      {"menu invisible", [](Node*, Menu* m, MenuItem*) { m->setVisible(false); }},
      {"ancestor invisible", [](Node* h, Menu*, MenuItem*) { h->setVisible(false); }},
      {"menu disabled", [](Node*, Menu* m, MenuItem*) { m->setEnabled(false); }},
      {"item disabled", [](Node*, Menu*, MenuItem* i) { i->setEnabled(false); }},
      {"item invisible", [](Node*, Menu*, MenuItem* i) { i->setVisible(false); }},
      {"ancestor at scale 0", [](Node* h, Menu*, MenuItem*) { h->setScale(0); }},
  };
  listenBelow();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Node* holder = scene->addChild(Node::create());
    MenuItemSprite* i = oneItemMenu(holder);
    c.prepare(holder, menu, i);
    below = 0;
    tap({320, 500});
    EXPECT_TRUE(presses.empty());
    EXPECT_EQ(below, 1);
    // Takes the menu away with its holder, so the next case starts with the scene's listener
    // alone.
    holder->removeFromParent();
  }
  // The same menu, shown and enabled, takes the touch.
  oneItemMenu(scene);
  below = 0;
  tap({320, 500});
  EXPECT_EQ(presses, std::vector<std::string>{"press 7"});
  EXPECT_EQ(below, 0);
}

TEST_F(MenuTest, OverlappingItemsGoToTheOneDrawnLast) {
  Menu* m = scene->addChild(Menu::create(engine::Director::getInstance()->getResources()));
  // The items cover x 270..370, 290..390 and 250..350, so 320 lies in all three. The first wins
  // through its z-order of 5. Once that is -1 the other two tie at the default order, and the one
  // added later is drawn last, which is item 3.
  m->addChild(item(1, {320, 500}), 5);
  m->addChild(item(2, {340, 500}));
  m->addChild(item(3, {300, 500}));
  tap({320, 500});
  EXPECT_EQ(presses, std::vector<std::string>{"press 1"});
  m->getChildByTag(1)->setLocalZOrder(-1);
  tap({320, 500});
  EXPECT_EQ(presses, (std::vector<std::string>{"press 1", "press 3"}));
}

TEST_F(MenuTest, ItemsAreHitInTheMenusOwnSpace) {
  Node* holder = scene->addChild(Node::create());
  holder->setPosition(100, 50);
  holder->setScale(2);
  Menu* m = holder->addChild(Menu::create(engine::Director::getInstance()->getResources()));
  m->addChild(item(4, {50, 20}));
  // The item covers x 0..100, y 0..40 in the menu: 100..300, 50..130 on the canvas.
  tap({290, 120});
  // In the menu's space this is (310 - 100) / 2 = 105, just past the item's right edge at 100,
  // while the tap before it lands at 95.
  tap({310, 120});
  EXPECT_EQ(presses, std::vector<std::string>{"press 4"});
}

TEST_F(MenuTest, ARowOfItemsIsCentredOnTheMenusOrigin) {
  struct Case {
    std::vector<float> widths;
    float padding;  // negative: the default
    std::vector<float> xs;
  };
  // The row's total width is centred on 0. Widths 100 and 60 with padding 10 make 170, starting at
  // -85: the centres are -85 + 50 = -35 and -85 + 110 + 30 = 55. The last row's positions
  // correspond to a default padding of 5.
  const Case cases[] = {
      {{100}, 10, {0}},
      {{100, 60}, 10, {-35, 55}},
      {{100, 60, 40}, 10, {-60, 30, 90}},
      {{100, 60}, -1, {-32.5f, 52.5f}},
  };
  for (const Case& c : cases) {
    auto m = Menu::create(engine::Director::getInstance()->getResources());
    std::vector<MenuItem*> items;
    for (float w : c.widths) {
      auto i = MenuItem::create(nullptr);
      i->setContentSize({w, 30});
      // A position far from any expected one, so the check fails if the alignment leaves either
      // coordinate untouched.
      i->setPosition(999, 999);
      items.push_back(m->addChild(std::move(i)));
    }
    if (c.padding < 0) {
      m->alignItemsHorizontally();
    } else {
      m->alignItemsHorizontallyWithPadding(c.padding);
    }
    for (size_t k = 0; k < items.size(); ++k) {
      EXPECT_FLOAT_EQ(items[k]->getPositionX(), c.xs[k]) << c.widths.size() << " items, #" << k;
      EXPECT_FLOAT_EQ(items[k]->getPositionY(), 0);
    }
  }
}

TEST_F(MenuTest, AlignmentCountsAScaledItemAtItsDrawnWidth) {
  auto m = Menu::create(engine::Director::getInstance()->getResources());
  MenuItem* a = m->addChild(MenuItem::create(nullptr));
  MenuItem* b = m->addChild(MenuItem::create(nullptr));
  a->setContentSize({40, 10});
  // Drawn 80 wide, so the row is 100 wide and starts at -50: the centres are -50 + 40 = -10 and
  // -50 + 80 + 10 = 40.
  a->setScale(2);
  b->setContentSize({20, 10});
  m->alignItemsHorizontallyWithPadding(0);
  EXPECT_FLOAT_EQ(a->getPositionX(), -10);
  EXPECT_FLOAT_EQ(b->getPositionX(), 40);
}

TEST_F(MenuTest, AMenuItemWithoutAnImageFailsWithOneLogLine) {
  std::vector<std::string> lines;
  // The sink writes to a local vector, so it has to be removed before the test returns.
  setLogSink([&](const std::string& l) { lines.push_back(l); });
  // The normal image is the missing one here; the pressed image is given, and creation still
  // returns null.
  EXPECT_EQ(
      MenuItemSprite::create(
          nullptr, Sprite::create(engine::Director::getInstance()->getResources(), "button.png"),
          nullptr),
      nullptr);
  EXPECT_EQ(lines.size(), 1u);
  setLogSink(nullptr);
}

}  // namespace
