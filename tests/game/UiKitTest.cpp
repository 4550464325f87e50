/*
 * Tests the shared screen pieces: text formatting, tinted buttons, buttons placed in a menu and
 * the coin counter. The fixture runs an empty scene, and the tests place pieces on it or only
 * create them, then read the resulting nodes back. Missing pictures are expected to give null
 * rather than a broken button.
 */
#include <string>

#include "GameTestBase.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "services/Format.h"
#include "services/Helper.h"
#include "ui/CoinCounter.h"
#include "ui/Palette.h"
#include "ui/Place.h"
#include "ui/TintedButton.h"

namespace {

class UiKitTest : public GameTestBase {
 protected:
  void SetUp() override {
    GameTestBase::SetUp();
    useAssets();
    engine::Director::getInstance()->runWithScene(
        engine::Scene::create(engine::Director::getInstance()->getResources()));
    // The running scene is fetched only after this tick of zero time, so the scene is in place
    // without any time passing.
    engine::Director::getInstance()->tick(0);
    scene = engine::Director::getInstance()->getRunningScene();
  }
  static engine::Resources& resources() { return engine::Director::getInstance()->getResources(); }
  engine::Scene* scene = nullptr;
};

TEST(UiFormat, FormatsTextsOfAnyLength) {
  EXPECT_EQ(ui::format("No.%03d", 7), "No.007");
  EXPECT_EQ(ui::format("%d / %d", 2, 8), "2 / 8");
  EXPECT_EQ(ui::format("%s", ""), "");
  // Longer than any fixed buffer the screens used to format into.
  std::string name(600, 'x');
  // The result is 609 characters long: 8 before the name, 600 of name and the closing bracket.
  EXPECT_EQ(ui::format("No.%03d (%s)", 12, name.c_str()), "No.012 (" + name + ")");
}

TEST_F(UiKitTest, TheTintedButtonShowsItsPictureTwiceThePressedCopyDarker) {
  auto button = TintedButton::create(resources(), "menu_button.png", 3, [](engine::Node*) {});
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->getTag(), 3);
  // The casts are unchecked, so both images must really be sprites.
  auto* normal = static_cast<engine::Sprite*>(button->getNormalImage());
  auto* pressed = static_cast<engine::Sprite*>(button->getSelectedImage());
  EXPECT_EQ(normal->getColor(), Palette::kWhite);
  EXPECT_EQ(pressed->getColor(), Palette::kPressedTint);
  EXPECT_EQ(TintedButton::create(resources(), "no_such_picture.png", [](engine::Node*) {}),
            nullptr);
}

TEST_F(UiKitTest, APlacedButtonStandsAloneInAMenuAtThePlaceGiven) {
  int pressedTag = 0;
  engine::MenuItemSprite* item = Place::button(
      resources(), scene, "arrow_button.png", 5, [&](engine::Node* s) { pressedTag = s->getTag(); },
      {328, 60}, 11);
  ASSERT_NE(item, nullptr);
  engine::Node* menu = item->getParent();
  EXPECT_STREQ(menu->className(), "Menu");
  EXPECT_EQ(menu->getPosition(), engine::Vec2(328, 60));
  EXPECT_EQ(menu->getLocalZOrder(), 11);
  // The menu carries the offset and the item stays at its origin; a position on both would count
  // twice.
  EXPECT_EQ(item->getPosition(), engine::Vec2(0, 0));
  item->activate();
  EXPECT_EQ(pressedTag, 5);
  EXPECT_EQ(Place::button(resources(), scene, "no_such_picture.png", 1, nullptr, {0, 0}, 1),
            nullptr);
}

TEST_F(UiKitTest, TheCoinCounterGroupsTheSavedBalanceAndFollowsIt) {
  Helper::saveCoin(1234567);
  for (bool framed : {true, false}) {
    CoinCounter counter = framed ? CoinCounter::putFramed(resources(), scene, {4, 100}, 500)
                                 : CoinCounter::putBoxed(resources(), scene, {637, 7}, 1);
    ASSERT_NE(counter.count, nullptr);
    EXPECT_EQ(counter.count->getParent(), counter.frame);
    EXPECT_EQ(counter.count->getString(), "1,234,567");
    Helper::saveCoin(99999999);
    counter.refresh();
    EXPECT_EQ(counter.count->getString(), "99,999,999");
    // show puts up the number it is given, whatever the saved balance is.
    counter.show(5);
    EXPECT_EQ(counter.count->getString(), "5");
    // Puts the first balance back, so that the boxed counter's pass starts from the same
    // 1,234,567.
    Helper::saveCoin(1234567);
  }
}

}  // namespace
