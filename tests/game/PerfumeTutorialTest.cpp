/*
 * Walks the tutorial through the perfume selection, list and detail screens with simulated taps,
 * and checks the arrow, the modal on show, the scene reached and the saved step. Every test first
 * writes the saved step, then builds a screen through openScreen and taps fixed canvas points. One
 * long test plays steps 1100 to 1330 in a row, while the table-driven ones jump straight to a
 * step. The last test counts the interstitial requests made on the routes back to the field.
 */
#include <functional>

#include "PerfumeTestBase.h"
#include "engine/Sprite.h"
#include "scenes/perfume/ChangeFoodLayer.h"
#include "scenes/perfume/DevelopFoodLayer.h"
#include "scenes/perfume/FoodDetailLayer.h"
#include "services/SaveKeys.h"

namespace {

class PerfumeTutorialTest : public PerfumeTestBase {
 protected:
  // Points near the bottom edge are offset by kB and those near the top are taken down from kH, so
  // they follow the layout constants of the base fixture.
  const engine::Vec2 detailBack{159, kB + 60}, detailAction{481, kB + 60};
  const engine::Vec2 foodFrame{320, kH - 240 - kY + 24};
  const engine::Vec2 listBack{108, kB + 60}, listNext{530, kB + 60};

  enum Screen { kSelection, kList, kDetailFromSelection, kDetailFromList };
  // The two detail cases differ only in the second number given to saveLastLayer, 1 for the
  // selection and 2 for the list, and it has to be saved before the scene is made. The food
  // argument has no effect on the selection and list cases.
  void openScreen(Screen screen, int food = 1) {
    switch (screen) {
      case kSelection:
        open(ChangeFoodLayer::sceneWithInt(Helper::context(), 1));
        break;
      case kList:
        open(DevelopFoodLayer::sceneWithInt(Helper::context(), 1));
        break;
      case kDetailFromSelection:
        Helper::saveLastLayer(1, 1);
        open(FoodDetailLayer::sceneWithInt(Helper::context(), food));
        break;
      case kDetailFromList:
        Helper::saveLastLayer(1, 2);
        open(FoodDetailLayer::sceneWithInt(Helper::context(), food));
        break;
    }
  }
  // The x must match exactly while y may lie within the bob's range. A failed ASSERT leaves only
  // this helper, so the calling test carries on after it.
  void expectArrowAt(engine::Vec2 at) {
    engine::Sprite* arrow = screen()->getArrow();
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(arrow->isVisible());
    EXPECT_FLOAT_EQ(arrow->getPositionX(), at.x);
    // The bob has taken it at most 50 units up.
    EXPECT_GE(arrow->getPositionY(), at.y - 1e-3);
    EXPECT_LE(arrow->getPositionY(), at.y + 50 + 1e-3);
  }
  // Ten frames pass before the modal is looked up. The null check returns before answerModal, so a
  // missing lesson fails here and nothing is answered.
  void closeLesson(int type) {
    frame(10);
    ASSERT_NE(modal(), nullptr);
    EXPECT_EQ(modalType(), type);
    answerModal(0);
  }
};

TEST_F(PerfumeTutorialTest, SettingPerfumeTwoThroughItsDetailEndsStep500) {
  Helper::saveTutorial(500);
  openScreen(kSelection);
  // Picture indexes start at 0, so picture(1) is perfume 2, which is the number getFood gives at
  // the end.
  expectArrowAt({240, picture(1).y + 120});
  tapAndSettle(picture(1));
  ASSERT_EQ(sceneName(), "FoodDetailLayer");
  expectArrowAt({480, kB + 140});
  tapAndSettle(detailAction);
  EXPECT_EQ(sceneName(), "GameLayer");
  EXPECT_EQ(Helper::getTutorial(), 600);
  EXPECT_EQ(Helper::getFood(), 2);
}

TEST_F(PerfumeTutorialTest, LevellingUpThenDevelopingAndSettingPerfumeThreeWalksToTheField) {
  Helper::saveTutorial(1100);
  // The coins, holdings and kills for ids 1 and 4 are saved before the list opens. Nothing is
  // topped up later, so this one stock has to carry both the level-up and the developing of
  // perfume 3.
  Helper::saveCoin(150);
  for (int m : {1, 4}) {
    Helper::saveHave(m, 1);
    Helper::saveKill(m, 1);
  }
  openScreen(kList);
  // The lesson's modal lies over the list, so it is answered before the picture is tapped.
  closeLesson(1100);
  tapAndSettle(picture(0));
  ASSERT_EQ(sceneName(), "FoodDetailLayer");
  expectArrowAt({480, kB + 140});

  // 1100 -> 1200: the level-up.
  tapAndSettle(detailAction);
  EXPECT_EQ(Helper::getTutorial(), 1200);
  answerModal(0);
  settle();
  ASSERT_EQ(sceneName(), "FoodDetailLayer");
  EXPECT_EQ(Helper::getFoodLevel(1), 2);
  expectArrowAt({160, kB + 140});
  // A second level-up is held back until the player goes back.
  tapAndSettle(detailAction);
  EXPECT_EQ(modalMessage(), text("touch_back_button"));
  answerModal(0);
  frame(10);

  // 1200 -> 1300: back to the list, which teaches developing.
  tapAndSettle(detailBack);
  ASSERT_EQ(sceneName(), "DevelopFoodLayer");
  EXPECT_EQ(Helper::getTutorial(), 1300);
  EXPECT_EQ(modalMessage(), text("tutorial9"));
  expectArrowAt({400, picture(2).y + 120});
  closeLesson(1300);
  tapAndSettle(picture(2));
  ASSERT_EQ(sceneName(), "FoodDetailLayer");
  expectArrowAt({480, kB + 140});

  // 1300 -> 1330: developing perfume 3.
  tap(detailAction);
  // Developing takes a number of frames. The loop ends as soon as it is done, and the limit of 120
  // turns a development that never finishes into a failed check instead of a hang.
  for (int i = 0; i < 120 && layer<FoodDetailLayer>()->isDeveloping(); ++i) frame();
  EXPECT_EQ(Helper::getTutorial(), 1330);
  EXPECT_EQ(Helper::getFoodLevel(3), 1);
  frame(10);
  answerModal(0);
  settle();
  ASSERT_EQ(sceneName(), "FoodDetailLayer");
  // Once developed, the same detail screen has switched to level-up mode, so detailAction in the
  // loop below is a level-up attempt.
  EXPECT_EQ(layer<FoodDetailLayer>()->getMode(), FoodDetailLayer::kLevelUp);
  expectArrowAt({320, kH - 112 - kY});
  // Neither back nor a level-up lets the player off the perfume picture.
  for (engine::Vec2 p : {detailBack, detailAction}) {
    tapAndSettle(p);
    ASSERT_EQ(sceneName(), "FoodDetailLayer");
    EXPECT_EQ(modalMessage(), text("touch_food_image"));
    answerModal(0);
    frame(10);
  }

  // 1330: set through the picture's question, then back to the field.
  tapAndSettle(foodFrame);
  // Two modals follow one another: this answer accepts the picture's question, twelve frames bring
  // up the kChanged message, and answering that one leads to the field.
  answerModal(0);
  frame(12);
  EXPECT_EQ(modalType(), FoodDetailLayer::kChanged);
  answerModal(0);
  settle();
  EXPECT_EQ(sceneName(), "GameLayer");
  EXPECT_EQ(Helper::getFood(), 3);
  // Setting the perfume does not move the step on, and the walk to the field asks for no
  // interstitial at this point.
  EXPECT_EQ(Helper::getTutorial(), 1330);
  EXPECT_EQ(hostCalls("showInterstitialAd"), 0);
}

TEST_F(PerfumeTutorialTest, BlockedButtonsOpenTheStepsHint) {
  struct Case {
    Screen screen;
    int food;
    int step;
    engine::Vec2 tap;
    const char* hint;  // null: no hint
  };
  const Case cases[] = {
      {kSelection, 1, 500, picture(0), "touch_No.002"},
      {kSelection, 1, 500, listNext, "touch_No.002"},
      {kSelection, 1, 1100, picture(1), "touch_No.002"},
      {kList, 1, 1100, picture(1), "touch_No.001"},
      {kList, 1, 1300, picture(0), "touch_No.003"},
      {kList, 1, 1300, listNext, "touch_No.003"},
      {kList, 1, 500, picture(0), nullptr},
      {kDetailFromList, 1, 1100, foodFrame, "touch_level_up_button"},
      {kDetailFromList, 1, 1100, {106, 400}, "touch_level_up_button"},
      {kDetailFromList, 1, 1200, detailAction, "touch_back_button"},
      {kDetailFromList, 3, 1300, {160, 400}, "touch_develop_button"},
      {kDetailFromList, 3, 1330, detailAction, "touch_food_image"},
      {kDetailFromList, 3, 1330, detailBack, "touch_food_image"},
      {kDetailFromSelection, 2, 500, {106, 400}, nullptr},
  };
  // Seeded once for the whole table; the loop rewrites only the step and the level of perfume 3.
  for (int m = 1; m <= 9; ++m) Helper::saveKill(m, 1);
  Helper::saveCoin(1000);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "screen " << c.screen << " step " << c.step << " at "
                                    << c.tap.x << "," << c.tap.y);
    Helper::saveTutorial(c.step);
    // Step 1330 comes after perfume 3 was developed, so it gets level 1 there and 0 elsewhere. The
    // 1300 row therefore opens it undeveloped and the 1330 rows developed.
    Helper::saveFoodLevel(3, c.step == 1330 ? 1 : 0);
    openScreen(c.screen, c.food);
    frame(10);
    // Some screens open with a lesson. It is answered and given ten frames to go, so the modal
    // read after the tap can only come from the tap.
    if (modal()) answerModal(0);
    frame(10);
    std::string before = sceneName();
    tapAndSettle(c.tap);
    EXPECT_EQ(sceneName(), before);
    // With no modal open the message is empty and the type is -1, which is what the rows with a
    // null hint expect.
    EXPECT_EQ(modalMessage(), c.hint ? text(c.hint) : "");
    EXPECT_EQ(modalType(), c.hint ? PerfumeLayer::kHintType : -1);
    EXPECT_EQ(Helper::getTutorial(), c.step);
  }
}

TEST_F(PerfumeTutorialTest, TheDetailPointsTheArrowByStep) {
  struct Case {
    int step;
    bool shown;
    engine::Vec2 at;
  };
  // Every row opens perfume 1, even 1300 and 1330, which belong to perfume 3 in the walk above, so
  // the arrow is shown to depend on the step alone.
  for (Case c :
       {Case{500, true, {480, kB + 140}}, Case{1100, true, {480, kB + 140}},
        Case{1200, true, {160, kB + 140}}, Case{1300, true, {480, kB + 140}},
        Case{1330, true, {320, kH - 112 - kY}}, Case{600, false, {}}, Case{1500, false, {}}}) {
    SCOPED_TRACE(c.step);
    Helper::saveTutorial(c.step);
    openScreen(kDetailFromList, 1);
    if (c.shown)
      expectArrowAt(c.at);
    else
      EXPECT_FALSE(screen()->getArrow()->isVisible());
  }
}

TEST_F(PerfumeTutorialTest, InterstitialsAreOfferedOnTheWayToTheFieldOnlyAfterTheTutorial) {
  struct Route {
    const char* what;
    int during;  // a step at which the route is open during the tutorial
    std::function<void()> go;
  };
  const Route routes[] = {
      {"selection back", 500,
       [this] {
         openScreen(kSelection);
         tapAndSettle(listBack);
       }},
      {"selection set", 500,
       [this] {
         openScreen(kSelection);
         tapAndSettle(buttonRow(1));
       }},
      {"list back", 1200,
       [this] {
         openScreen(kList);
         tapAndSettle(listBack);
       }},
      {"detail change", 500,
       [this] {
         openScreen(kDetailFromSelection, 2);
         tapAndSettle(detailAction);
       }},
      {"detail picture", 1330,
       [this] {
         openScreen(kDetailFromList, 2);
         tapAndSettle(foodFrame);
         answerModal(0);
         frame(12);
         answerModal(0);
         settle();
       }},
  };
  struct Gate {
    int step;
    bool recentlyShown;
    int expected;
  };
  for (const Route& r : routes) {
    // Three passes per route: a tutorial step expects no ad, step 1500 with none shown before
    // expects one, and step 1500 with one shown 179 clock units ago expects none.
    for (Gate g : {Gate{r.during, false, 0}, Gate{1500, false, 1}, Gate{1500, true, 0}}) {
      SCOPED_TRACE(testing::Message() << r.what << " at " << g.step);
      Helper::saveTutorial(g.step);
      // Some routes change the perfume in use, so each pass starts again from perfume 1.
      Helper::saveFood(1);
      // Without this reset, the ad time recorded in one route's last pass would hold back the ad
      // expected in the next route's second pass.
      store().setIntegerForKey(saved::kLastInterstitial.name, 0);
      if (g.recentlyShown) {
        Helper::interstitialAdShown();
        runtime->advance(179);
      }
      forgetHostCalls();
      r.go();
      EXPECT_EQ(sceneName(), "GameLayer");
      EXPECT_EQ(hostCalls("showInterstitialAd"), g.expected);
    }
  }
}

}  // namespace
