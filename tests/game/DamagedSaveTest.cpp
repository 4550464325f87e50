// An edited or damaged save: every saved number reads into its valid range,
// so nothing the game computes from it overflows. The asan preset runs these
// under UBSan, which stops at the first signed overflow.
#include <climits>
#include <functional>
#include <string>

#include "FieldTestBase.h"
#include "services/SaveKeys.h"

namespace {

class DamagedSaveTest : public FieldTestBase {
 protected:
  void saveRaw(const std::string& key, int value) {
    store().setIntegerForKey(key, value);
    store().flush();
  }
  // One visitor in slot 0 standing at (300, 400), tapped once.
  void tapOneVisitor(int chara, int status, int size) {
    saveSlot(0, chara, status, size);
    build();
    put(0, 300, 400);
    tap({300, 450});
  }
  void untilEmpty() {
    for (int f = 0; f < 300 && field()->getSlot(0)->isVisible(); ++f) frame();
  }
};

TEST_F(DamagedSaveTest, SavedNumbersReadIntoTheirValidRanges) {
  const struct {
    std::string key;
    int stored;
    std::function<int()> read;
    int expected;
  } cases[] = {
      {saved::kCoin.name, INT_MAX, Helper::getSavedCoin, 99999999},
      {saved::kCoin.name, 100000000, Helper::getSavedCoin, 99999999},
      {saved::kCoin.name, 99999999, Helper::getSavedCoin, 99999999},
      {saved::kCoin.name, -1, Helper::getSavedCoin, 0},
      {saved::kCoin.name, INT_MIN, Helper::getSavedCoin, 0},
      {saved::kFoodLevel.name(1), INT_MAX, [] { return Helper::getFoodLevel(1); }, 6},
      {saved::kFoodLevel.name(1), 7, [] { return Helper::getFoodLevel(1); }, 6},
      {saved::kFoodLevel.name(1), 6, [] { return Helper::getFoodLevel(1); }, 6},
      {saved::kFoodLevel.name(1), -1, [] { return Helper::getFoodLevel(1); }, 0},
      {saved::kHave.name(1), INT_MAX, [] { return Helper::getHave(1); }, 999},
      {saved::kHave.name(1), 1000, [] { return Helper::getHave(1); }, 999},
      {saved::kHave.name(1), INT_MIN, [] { return Helper::getHave(1); }, 0},
      {saved::kKill.name(1), INT_MAX, [] { return Helper::getKill(1); }, 99999},
      {saved::kKill.name(1), -5, [] { return Helper::getKill(1); }, 0},
      {saved::kSlotSize.name(0), INT_MAX, [] { return Helper::getBigInfo(0); }, 3},
      {saved::kSlotSize.name(0), 4, [] { return Helper::getBigInfo(0); }, 3},
      {saved::kSlotSize.name(0), 2, [] { return Helper::getBigInfo(0); }, 2},
      {saved::kSlotSize.name(0), 0, [] { return Helper::getBigInfo(0); }, 1},
      {saved::kSlotSize.name(0), INT_MIN, [] { return Helper::getBigInfo(0); }, 1},
      {saved::kTutorial.name, 99999, Helper::getTutorial, tutorial::kEnd},
      {saved::kTutorial.name, INT_MAX, Helper::getTutorial, tutorial::kEnd},
      {saved::kTutorial.name, tutorial::kSetNewPerfume, Helper::getTutorial,
       tutorial::kSetNewPerfume},
      {saved::kTutorial.name, -1, Helper::getTutorial, tutorial::kWelcome},
  };
  for (const auto& c : cases) {
    saveRaw(c.key, c.stored);
    EXPECT_EQ(c.read(), c.expected) << c.key << " saved as " << c.stored;
  }
}

TEST_F(DamagedSaveTest, ACoinOnTopOfTheLargestBalanceKeepsTheCap) {
  saveRaw(saved::kCoin.name, INT_MAX);
  tapOneVisitor(1, 4, 1);
  untilEmpty();
  EXPECT_EQ(store().getIntegerForKey(saved::kCoin.name, 0), 99999999);
  EXPECT_EQ(static_cast<engine::Label*>(named("coin_label"))->getString(), "99,999,999");
}

TEST_F(DamagedSaveTest, AChildOnTopOfTheLargestCountKeepsTheCap) {
  saveRaw(saved::kHave.name(3), INT_MAX);
  tapOneVisitor(3, 8, 2);
  untilEmpty();
  EXPECT_EQ(store().getIntegerForKey(saved::kHave.name(3), 0), 999);
}

TEST_F(DamagedSaveTest, ASlotSizeOutOfRangeIsTheNearestSize) {
  // Both visitors are worth what a visitor of the nearest size is worth, and
  // both can be tapped: a size of 0 used to leave an invisible one.
  const struct { int stored, size; } cases[] = {{INT_MAX, 3}, {0, 1}};
  for (const auto& c : cases) {
    Helper::saveCoin(1000);
    tapOneVisitor(3, 4, c.stored);
    EXPECT_EQ(chara(0)->getStatus(), 10) << c.stored;
    EXPECT_FLOAT_EQ(field()->getSlot(0)->getScale(), static_cast<float>(c.size)) << c.stored;
    untilEmpty();
    EXPECT_EQ(Helper::getSavedCoin(), 1000 + 100 * c.size) << c.stored;
  }
}

TEST_F(DamagedSaveTest, ALastVisitAtEitherEndOfTheIntRangeStillCallsVisitors) {
  // Read as a time long past, not as seconds that no count of time away can
  // hold: the field fills instead of staying empty for good.
  for (int stored : {INT_MIN, INT_MAX}) {
    clearSlots();
    saveRaw(saved::kLastTime.name, stored);
    build();
    frame();
    EXPECT_EQ(visibleSlots(), GameLayer::kSlotCount) << stored;
  }
}

TEST_F(DamagedSaveTest, ALevelPastTheLastCannotBeLevelledUp) {
  Helper::saveCoin(99999999);
  saveRaw(saved::kFoodLevel.name(1), INT_MAX);
  EXPECT_FALSE(Helper::canLevelUp(1));
  EXPECT_FALSE(Helper::canLevelUpOrDevelop(1));
}

TEST_F(DamagedSaveTest, AStepPastTheLastIsTheEndOfTheTutorial) {
  saveRaw(saved::kTutorial.name, 99999);
  saveSlot(0, 1, 4);  // no lesson on an empty field
  build();
  frame();
  tap(centre(named("change_perfume")));
  frame(30);
  EXPECT_EQ(d->getRunningScene()->getChildren()[0]->getName(), "ChangeFoodLayer");
}

}  // namespace
