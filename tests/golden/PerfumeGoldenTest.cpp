#include "GameGoldenTest.h"
#include "scenes/perfume/ChangeFoodLayer.h"
#include "scenes/perfume/DevelopFoodLayer.h"
#include "scenes/perfume/FoodDetailLayer.h"
#include "services/Helper.h"

namespace {

// The perfume screens at noon after the tutorial, with 1,234 coins:
// perfume No. 1 at level 2, No. 2 at level 1 (on the field), No. 3 at the
// top level 6, No. 4 to 8 not developed; five each of monsters 1, 4 and 7
// owned (enough for No. 4), monsters 1, 2, 4, 5 and 7 met.
class PerfumeGoldenTest : public GameGoldenTest {
 protected:
  void SetUp() override {
    GameGoldenTest::SetUp();
    ASSERT_TRUE(stageGame());
    Helper::saveTutorial(Helper::kTutorialEnd);
    Helper::saveFoodLevel(1, 2);
    Helper::saveFoodLevel(2, 1);
    Helper::saveFoodLevel(3, 6);
    Helper::saveFood(2);
    Helper::saveCoin(1234);
    for (int m : {1, 4, 7}) Helper::saveHave(m, 5);
    Helper::saveHave(2, 2);
    for (int m : {1, 2, 4, 5, 7}) Helper::saveKill(m, 3);
  }
  // Opens perfume f's detail as if from the selection (1) or the list (2);
  // the met monsters have walked for a while.
  void openDetail(int food, int from) {
    Helper::saveLastLayer(1, from);
    open(FoodDetailLayer::sceneWithInt(Helper::context(), food));
    frames(20);
  }
};

}  // namespace

// Page 1 of the selection: No. 2 reads "selected" on a pink plate, No. 1
// and No. 3 offer "change", No. 4 to 8 are question marks on greyed plates
// reading "not developed"; no "prev" arrow, "next" and 1 / 3 in the pager.
TEST_F(PerfumeGoldenTest, TheSelectionShowsWhatCanBeSetOnTheField) {
  open(ChangeFoodLayer::sceneWithInt(Helper::context(), 1));
  expectFrameMatches("perfume_selection");
}

// Page 1 of the development list: "level up" in red on No. 1 and No. 2
// (their next level is paid for) and black on No. 3 (at the top level);
// "develop" in red on No. 4 (monsters and coins suffice), black on No. 5
// to 8.
TEST_F(PerfumeGoldenTest, TheDevelopmentListMarksWhatCanMoveOnNowInRed) {
  open(DevelopFoodLayer::sceneWithInt(Helper::context(), 1));
  expectFrameMatches("perfume_development");
}

// No. 1 opened from the selection: its name, picture, number and level in
// the big frame, its three monsters below (No. 1 and 2 met and animated,
// No. 3 a question mark) with the owned counts, and "change" beside "Back".
TEST_F(PerfumeGoldenTest, TheDetailFromTheSelectionOffersToChangeThePerfume) {
  openDetail(1, 1);
  expectFrameMatches("perfume_detail_change");
}

// No. 1 opened from the development list: the same frame and monsters, and
// the level-up button with the coin icon and the 300 coins level 3 costs.
TEST_F(PerfumeGoldenTest, TheDetailFromTheListOffersTheLevelUpWithItsCost) {
  openDetail(1, 2);
  expectFrameMatches("perfume_detail_level_up");
}

// No. 5, not developed, opened from the list: its six requirements in two
// rows of three (the met ones as small monster icons, No. 8 a question
// mark), need and have under each, the have count red where it falls short
// (monsters 1, 4, 7 and 8), and the develop button with its 100 coins.
TEST_F(PerfumeGoldenTest, TheDetailOfAnUndevelopedPerfumeListsItsRequirements) {
  openDetail(5, 2);
  expectFrameMatches("perfume_detail_develop");
}
