// The field's menus on their own: the mini menu after the tutorial, the
// badges counted again, and the coin counter.
#include "FieldTestBase.h"
#include "scenes/field/FieldMenus.h"

namespace {

// Builds the menus on a bare layer, without the field around them, and finds the results by node
// name. Badges don't follow the save by themselves, so a test changes the save first and then
// calls refreshBadges().
class FieldMenusTest : public FieldTestBase {
 protected:
  // Replaces both layer and menus, so a looped case doesn't find nodes left by the one before.
  void build(bool tutorialDone) {
    layer = engine::Node::create();
    menus = FieldMenus();
    menus.build(
        Helper::context(), layer.get(), {640, 1136}, 0, tutorialDone, [](engine::Node*) {},
        [](engine::Node*) {});
  }
  engine::Node* at(const char* name) const { return find(layer.get(), name); }
  // The badge on a main-menu item: its child at z 2.
  engine::Node* badgeOn(const char* item) const {
    for (auto& c : at(item)->getChildren())
      if (c->getLocalZOrder() == 2) return c.get();
    return nullptr;
  }
  std::unique_ptr<engine::Node> layer;
  FieldMenus menus;
};

struct Mini {
  bool tutorialDone;
  const char* newAppId;
  bool series;
  bool recommend;
};

TEST_F(FieldMenusTest, TheMiniMenuComesAfterTheTutorialAndRecommendsOnlyAnAnnouncedApp) {
  const Mini cases[] = {
      {false, "app.sister", false, false},
      {true, "app.sister", true, true},
      {true, "-", true, false},
  };
  for (const Mini& c : cases) {
    Helper::saveNewAppId(c.newAppId);
    build(c.tutorialDone);
    EXPECT_EQ(at("series") != nullptr, c.series) << c.tutorialDone << c.newAppId;
    // The entry may be absent or merely hidden, and both count as not recommended. A saved id of
    // "-" keeps it from showing even after the tutorial.
    engine::Node* recommend = at("recommend");
    EXPECT_EQ(recommend && recommend->isVisible(), c.recommend) << c.tutorialDone << c.newAppId;
  }
}

TEST_F(FieldMenusTest, TheBadgesAreCountedAgainOnlyWhenAsked) {
  build(true);
  engine::Node* collection = badgeOn("collection");
  ASSERT_NE(collection, nullptr);
  EXPECT_FALSE(collection->isVisible());
  Helper::saveKill(4, 1);
  Helper::saveKill(5, 1);
  EXPECT_FALSE(collection->isVisible());
  menus.refreshBadges();
  EXPECT_TRUE(collection->isVisible());
  // Monsters 4 and 5 each have a kill but no first mark yet, which makes 2. Once both are marked
  // nothing is left to count, and the badge hides.
  EXPECT_EQ(static_cast<engine::Label*>(collection->getChildren()[0].get())->getString(), "2");
  Helper::saveFirstForCharaNo(4, 1);
  Helper::saveFirstForCharaNo(5, 1);
  menus.refreshBadges();
  EXPECT_FALSE(collection->isVisible());
}

TEST_F(FieldMenusTest, TheCoinCounterShowsTheBalanceWithThousandsMarked) {
  build(true);
  menus.showCoins(1234567);
  EXPECT_EQ(static_cast<engine::Label*>(at("coin_label"))->getString(), "1,234,567");
  menus.hide();
  EXPECT_FALSE(at("menu_holder")->isVisible());
}

}  // namespace
