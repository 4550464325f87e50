/*
 * Checks the list from which perfumes are developed and levelled up: the colour of its cells,
 * where they lead, its pages and its tutorial lessons. Each test fills the save and then opens a
 * page, since the cells are drawn from the saved levels, monsters and coins. Cells count from 0
 * and perfumes from 1, so cell 2 of page 1 is perfume 3. What happens behind a cell is followed
 * only as far as the mode of the detail screen it opens.
 */
#include <functional>

#include "PerfumeTestBase.h"
#include "engine/Sprite.h"
#include "scenes/perfume/DevelopFoodLayer.h"
#include "scenes/perfume/FoodDetailLayer.h"

namespace {

constexpr engine::Color4B kRed = {255, 0, 0, 255};
constexpr engine::Color4B kBlack = {0, 0, 0, 255};

class PerfumeDevelopmentTest : public PerfumeTestBase {};

// Red means that the press would succeed now. Perfume 3 needs monsters 1 and 4 once each and 100
// coins, perfume 1 needs 50 coins for level 2; one short of either reads black, and so does level
// 6 with any wealth. No met count is saved, so owning is enough.
TEST_F(PerfumeDevelopmentTest, CellsThatCanMoveOnNowReadInRed) {
  struct Case {
    const char* what;
    std::function<void()> save;
    int cell;
    const char* key;
    engine::Color4B color;
  };
  const Case cases[] = {
      {"perfume 3 paid for",
       [] { Helper::saveHave(1, 1), Helper::saveHave(4, 1), Helper::saveCoin(100); }, 2, "develop",
       kRed},
      {"perfume 3 a coin short",
       [] { Helper::saveHave(1, 1), Helper::saveHave(4, 1), Helper::saveCoin(99); }, 2, "develop",
       kBlack},
      {"perfume 3 a monster short", [] { Helper::saveHave(1, 1), Helper::saveCoin(100); }, 2,
       "develop", kBlack},
      {"perfume 1 with 50 coins", [] { Helper::saveCoin(50); }, 0, "level_up", kRed},
      {"perfume 1 with 49 coins", [] { Helper::saveCoin(49); }, 0, "level_up", kBlack},
      {"perfume 1 at level 6",
       [] { Helper::saveFoodLevel(1, 6), Helper::saveCoin(Helper::kMaxCoin); }, 0, "level_up",
       kBlack},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears what the round before has saved. Otherwise "a monster short" would still own monster
    // 4 from the case above it and read red.
    Helper::saveCoin(0);
    for (int m : {1, 4}) Helper::saveHave(m, 0);
    Helper::saveFoodLevel(1, 1);
    c.save();
    open(DevelopFoodLayer::sceneWithInt(Helper::context(), 1));
    engine::Label* t = labelAt(buttonRow(c.cell));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getString(), text(c.key));
    EXPECT_EQ(t->getTextColor(), c.color);
  }
}

// The picture and the button row lead to the same detail. The list enters itself as 2 in slot 1,
// so the detail offers level-up for the developed perfumes 1 and 2, and develop for 3 and 8.
TEST_F(PerfumeDevelopmentTest, EveryCellOpensItsDetailToLevelUpOrDevelop) {
  struct Case {
    engine::Vec2 at;
    int food;
    FoodDetailLayer::Mode mode;
  };
  for (Case c : {Case{picture(0), 1, FoodDetailLayer::kLevelUp},
                 Case{buttonRow(1), 2, FoodDetailLayer::kLevelUp},
                 Case{picture(2), 3, FoodDetailLayer::kDevelop},
                 Case{buttonRow(7), 8, FoodDetailLayer::kDevelop}}) {
    SCOPED_TRACE(c.food);
    open(DevelopFoodLayer::sceneWithInt(Helper::context(), 1));
    EXPECT_EQ(Helper::getLastLayer(1), 2);
    tapAndSettle(c.at);
    auto* detail = layer<FoodDetailLayer>();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(Helper::getLastDetailFood(), c.food);
    EXPECT_EQ(detail->getMode(), c.mode);
  }
}

TEST_F(PerfumeDevelopmentTest, ItSharesTheSelectionsFrame) {
  open(DevelopFoodLayer::sceneWithInt(Helper::context(), 3));
  EXPECT_EQ(sceneName(), "DevelopFoodLayer");
  EXPECT_EQ(Helper::getDevelopFoodPage(), 3);
  EXPECT_NE(label(text("develop_perfume_sign")), nullptr);
  EXPECT_NE(label(text("develop_perfume_desc")), nullptr);
  EXPECT_NE(label("No.017"), nullptr);
  ASSERT_NE(labelAt({428, kB + 82}), nullptr);
  EXPECT_EQ(labelAt({428, kB + 82})->getString(), "3 / 3");
  tapAndSettle({328, kB + 60});
  ASSERT_EQ(sceneName(), "DevelopFoodLayer");
  EXPECT_EQ(layer<DevelopFoodLayer>()->getPage(), 2);
  tapAndSettle({108, kB + 60});
  EXPECT_EQ(sceneName(), "GameLayer");
}

// The lesson's dialog carries the tutorial step as its type, and answering it leaves the step
// unchanged. From then on only the perfume under the arrow opens; anything else tried here brings
// a hint that names the right one.
TEST_F(PerfumeDevelopmentTest, TheLessonsPointAtPerfumeOneThenThree) {
  struct Case {
    int step;
    const char* lesson;
    int cell;
    int wrongCell;
    const char* hint;
  };
  for (Case c : {Case{1100, "tutorial8", 0, 2, "touch_No.001"},
                 Case{1300, "tutorial9", 2, 0, "touch_No.003"}}) {
    SCOPED_TRACE(c.step);
    Helper::saveTutorial(c.step);
    open(DevelopFoodLayer::sceneWithInt(Helper::context(), 1));
    frame(10);
    ASSERT_NE(modal(), nullptr);
    EXPECT_EQ(modalType(), c.step);
    EXPECT_EQ(modalTitle(), text("how_to_play"));
    EXPECT_EQ(modalMessage(), text(c.lesson));
    engine::Sprite* arrow = screen()->getArrow();
    EXPECT_TRUE(arrow->isVisible());
    EXPECT_FLOAT_EQ(arrow->getPositionX(), picture(c.cell).x);
    answerModal(0);
    EXPECT_EQ(modal(), nullptr);
    EXPECT_EQ(Helper::getTutorial(), c.step);

    // Other perfumes and the page arrow only hint.
    for (engine::Vec2 p : {picture(c.wrongCell), engine::Vec2{530, kB + 60}}) {
      tapAndSettle(p);
      ASSERT_EQ(sceneName(), "DevelopFoodLayer");
      EXPECT_EQ(modalMessage(), text(c.hint));
      answerModal(0);
    }
    tapAndSettle(buttonRow(c.cell));
    EXPECT_EQ(sceneName(), "FoodDetailLayer");
  }
}

// At step 1200 a cell is still heard when pressed, but it opens neither its detail nor a hint.
TEST_F(PerfumeDevelopmentTest, OtherStepsHaveNoLessonAndNoHint) {
  Helper::saveTutorial(1200);
  open(DevelopFoodLayer::sceneWithInt(Helper::context(), 1));
  frame(10);
  EXPECT_EQ(modal(), nullptr);
  EXPECT_FALSE(screen()->getArrow()->isVisible());
  audio->takeCalls();
  tapAndSettle(picture(1));
  EXPECT_EQ(sceneName(), "DevelopFoodLayer");
  EXPECT_EQ(modal(), nullptr);
  EXPECT_EQ(buttonSounds(), 1);
}

}  // namespace
