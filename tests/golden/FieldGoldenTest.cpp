#include <iterator>
#include <ostream>
#include <string>

#include "GameGoldenTest.h"
#include "scenes/field/GameLayer.h"
#include "services/Helper.h"

namespace {

struct DayPart {
  const char* name;
  int hour;
  int minute;
  // The rank-1 visitor of perfume No. 7 that comes at this time of day.
  int visitor;
};

void PrintTo(const DayPart& part, std::ostream* out) {
  *out << part.name;
}

// A visitor saved in a slot: monster, status, size.
struct Slot {
  int chara;
  int status;
  int size;
};

class FieldGoldenTest : public GameGoldenTest {
 protected:
  void SetUp() override {
    GameGoldenTest::SetUp();
    ASSERT_TRUE(stageGame());
    Helper::saveTutorial(Helper::kTutorialEnd);
    Helper::saveFoodLevel(1, 1);
    Helper::saveFoodLevel(2, 1);
  }
  // Sets the clock; no visitor is due for the next ten seconds.
  void setClock(int hour, int minute) {
    int64_t now = kMidnight + hour * 3600 + minute * 60;
    runtime->setNow(now);
    Helper::saveLastTimeInfo(now);
  }
  void build() { open(GameLayer::sceneWithInt(Helper::context(), Helper::getBackground())); }
};

class FieldDayPartGoldenTest : public FieldGoldenTest,
                               public testing::WithParamInterface<DayPart> {};

}  // namespace

// A busy field under each day-part's sky, the clock strip reading the time:
// perfume No. 7 at level 6 hanging from the chain, four visitors walking
// (one of size 2), a broken one, a coin of rank 2, an egg, a cracked egg and
// a child; 12,345 coins, the develop badge counting perfumes 1 and 2, the
// collection badge the two monsters met but not looked at, and all three
// mini-menu items with the new icon on "series". The slots are placed by the
// seeded randomness and the walkers have walked for half a second.
TEST_P(FieldDayPartGoldenTest, AFieldFullOfVisitorsShowsTheSkyOfTheTime) {
  const DayPart& part = GetParam();
  setClock(part.hour, part.minute);
  Helper::saveFoodLevel(7, 6);
  Helper::saveFood(7);
  Helper::saveCoin(12345);
  Helper::saveKill(part.visitor, 4);
  Helper::saveKill(21, 1);
  Helper::saveNewAppId("org.vellanor.cloudsheep");
  Helper::setCheckNewAppAtWeb(true);
  const Slot slots[] = {{part.visitor, 1, 1}, {21, 1, 1},           {part.visitor, 1, 2},
                        {22, 1, 1},           {part.visitor, 2, 1}, {21, 4, 1},
                        {part.visitor, 5, 1}, {22, 6, 1},           {21, 8, 1}};
  for (int i = 0; i < GameLayer::kSlotCount; ++i) Helper::saveStatusInfo(i, 0);
  for (size_t i = 0; i < std::size(slots); ++i) {
    int slot = static_cast<int>(i);
    Helper::saveTypeInfo(slot, slots[i].chara);
    Helper::saveStatusInfo(slot, slots[i].status);
    Helper::saveBigInfo(slot, slots[i].size);
  }
  build();
  frames(30);
  expectFrameMatches(std::string("field_") + part.name);
}

INSTANTIATE_TEST_SUITE_P(DayParts, FieldDayPartGoldenTest,
                         testing::Values(DayPart{"morning", 7, 30, 19}, DayPart{"noon", 12, 0, 19},
                                         DayPart{"evening", 17, 15, 20},
                                         DayPart{"night", 21, 45, 20}),
                         [](const testing::TestParamInfo<DayPart>& info) {
                           return std::string(info.param.name);
                         });

// The empty field after the tutorial, at noon with perfume No. 1: the
// curtain has come down over the top blank (the clock strip hangs below
// it), the white please-wait panel reads its black text above the coin
// frame, and the camera is hidden.
TEST_F(FieldGoldenTest, AnEmptyFieldLowersTheCurtainAndAsksToWait) {
  setClock(12, 0);
  Helper::saveFood(1);
  build();
  // The curtain comes down 6 units a frame over the 100-unit top blank.
  frames(30);
  expectFrameMatches("field_empty");
}
