/*
 * Checks the list from which the perfume on the field is chosen: its layout and pages, what each
 * cell allows, and how the tutorial, dialogs and idle time restrict it. The tests save a state,
 * open a page and then judge by the running layer's name, the shown labels and the values Helper
 * gives back. A button row sets its perfume at once, while a picture opens the detail. SetUp
 * leaves the tutorial finished, so tests about its steps save a step before they open the page.
 */
#include <set>

#include "PerfumeTestBase.h"
#include "engine/Sprite.h"
#include "scenes/perfume/ChangeFoodLayer.h"
#include "scenes/perfume/DevelopFoodLayer.h"
#include "scenes/perfume/FoodDetailLayer.h"

namespace {

class PerfumeSelectionTest : public PerfumeTestBase {
 protected:
  const engine::Vec2 back{108, kB + 60}, prev{328, kB + 60}, next{530, kB + 60};

  // The page shown, or 0 when another screen runs.
  int page() const {
    // The cast fails on any other screen, and 0 is free to say so because pages start at 1.
    auto* selection = layer<ChangeFoodLayer>();
    return selection ? selection->getPage() : 0;
  }
  // Takes the labels that begin with "No." and leaves dialogs out, as labels() does. The set sorts
  // them, and with three padded digits the order of the text is that of the numbers.
  std::set<std::string> perfumeNumbers() const {
    std::set<std::string> out;
    for (engine::Label* l : labels())
      if (l->getString().rfind("No.", 0) == 0) out.insert(l->getString());
    return out;
  }
};

// With a base y of 88 the rows lie at 698 + 105.6 = 803.6 and 408 + 44 = 452, and their button
// rows 134 lower, at 669.6 and 318.
TEST_F(PerfumeSelectionTest, CellsSitInFourColumnsAndTwoRowsWithTheirButtonRowsBelow) {
  // Columns at W/8 .. 7W/8, rows at 698 + 1.2 Y and 408 + 0.5 Y.
  const float xs[] = {80, 240, 400, 560};
  for (int cell = 0; cell < FoodListLayer::kPerPage; ++cell) {
    engine::Vec2 at{xs[cell % 4], cell < 4 ? 698 + 1.2f * kY : 408 + 0.5f * kY};
    EXPECT_EQ(picture(cell), at) << cell;
    EXPECT_EQ(buttonRow(cell), engine::Vec2(at.x, at.y - 134)) << cell;
  }
}

// The 17 perfumes fill pages of 8, 8 and 1. The first page has no arrow back and the last none
// forward, and the page that is opened is also the one saved.
TEST_F(PerfumeSelectionTest, PagesHoldEightPerfumesAndTheLastOneAlone) {
  struct Case {
    int page;
    int first, last;
    bool prev, next;
    const char* pager;
  };
  for (Case c : {Case{1, 1, 8, false, true, "1 / 3"}, Case{2, 9, 16, true, true, "2 / 3"},
                 Case{3, 17, 17, true, false, "3 / 3"}}) {
    SCOPED_TRACE(c.page);
    open(ChangeFoodLayer::sceneWithInt(Helper::context(), c.page));
    std::set<std::string> expected;
    for (int f = c.first; f <= c.last; ++f) {
      char no[16];
      std::snprintf(no, sizeof no, "No.%03d", f);
      expected.insert(no);
    }
    EXPECT_EQ(perfumeNumbers(), expected);
    // The page's first perfume sits in the top-left cell.
    engine::Label* first = labelAt({picture(0).x, picture(0).y + 90});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getString(), *expected.begin());
    EXPECT_EQ(label(text("prev")) != nullptr, c.prev);
    EXPECT_EQ(label(text("next")) != nullptr, c.next);
    engine::Label* pager = labelAt({428, kB + 82});
    ASSERT_NE(pager, nullptr);
    EXPECT_EQ(pager->getString(), c.pager);
    EXPECT_EQ(Helper::getChangeFoodPage(), c.page);
    EXPECT_EQ(Helper::getLastLayer(1), 1);
    // Where there is no arrow a tap does nothing.
    if (!c.prev) tapAndSettle(prev);
    if (!c.next) tapAndSettle(next);
    EXPECT_EQ(page(), c.page);
  }
}

// The second half starts on page 2, where both arrows exist. At step 500 they must therefore be
// held back by the tutorial, not by the end of the list.
TEST_F(PerfumeSelectionTest, PageArrowsTurnThePageAfterTheTutorialOnly) {
  open(ChangeFoodLayer::sceneWithInt(Helper::context(), 1));
  tapAndSettle(next);
  ASSERT_EQ(sceneName(), "ChangeFoodLayer");
  EXPECT_EQ(page(), 2);
  tapAndSettle(next);
  EXPECT_EQ(page(), 3);
  tapAndSettle(prev);
  EXPECT_EQ(page(), 2);
  EXPECT_EQ(Helper::getChangeFoodPage(), 2);

  Helper::saveTutorial(500);
  open(ChangeFoodLayer::sceneWithInt(Helper::context(), 2));
  for (engine::Vec2 arrow : {prev, next}) {
    tapAndSettle(arrow);
    EXPECT_EQ(page(), 2);
    EXPECT_EQ(modalMessage(), text("touch_No.002"));
    answerModal(0);
    frame(10);
  }
}

// Perfume 2 is the set one and reads "selected"; 1 and 3 are developed and can be set. The other
// five of the page's eight, 4 to 8, show the question mark.
TEST_F(PerfumeSelectionTest, CellsShowWhetherAPerfumeIsSetSettableOrNotDeveloped) {
  Helper::saveFoodLevel(3, 2);
  Helper::saveFood(2);
  open(ChangeFoodLayer::sceneWithInt(Helper::context(), 1));
  struct Cell {
    int cell;
    const char* key;
    const char* level;
  };
  for (Cell c : {Cell{0, "change", "Lv.1"}, Cell{1, "selected", "Lv.1"}, Cell{2, "change", "Lv.2"},
                 Cell{3, "not_developed", "Lv.0"}, Cell{7, "not_developed", "Lv.0"}}) {
    SCOPED_TRACE(c.cell);
    engine::Label* t = labelAt(buttonRow(c.cell));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getString(), text(c.key));
    engine::Label* lv = labelAt({picture(c.cell).x, picture(c.cell).y - 60});
    ASSERT_NE(lv, nullptr);
    EXPECT_EQ(lv->getString(), c.level);
  }
  // Undeveloped perfumes show the question mark.
  int hatena = 0;
  for (auto& child : running()->getChildren())
    if (auto* s = dynamic_cast<engine::Sprite*>(child.get()))
      hatena += s->getSpriteFrame() &&
                s->getSpriteFrame()->name.find("hatena_s.png") != std::string::npos;
  EXPECT_EQ(hatena, 5);

  // Neither the set perfume's plate nor an undeveloped cell reacts.
  audio->takeCalls();
  for (engine::Vec2 p : {buttonRow(1), buttonRow(3), picture(3), picture(7)}) tapAndSettle(p);
  EXPECT_EQ(sceneName(), "ChangeFoodLayer");
  EXPECT_EQ(buttonSounds(), 0);
  EXPECT_EQ(modal(), nullptr);

  tapAndSettle(buttonRow(2));
  EXPECT_EQ(sceneName(), "GameLayer");
  EXPECT_EQ(Helper::getFood(), 3);
  EXPECT_EQ(buttonSounds(), 1);
  // No confirmation, and the saved page stays the one shown.
  EXPECT_EQ(Helper::getChangeFoodPage(), 1);
}

// Only the button row of the set perfume is dead. Its detail still opens in the change mode, but
// without the action button.
TEST_F(PerfumeSelectionTest, TheSetPerfumesPictureStillOpensItsDetailToChange) {
  Helper::saveFood(2);
  open(ChangeFoodLayer::sceneWithInt(Helper::context(), 1));
  tapAndSettle(picture(1));
  auto* detail = layer<FoodDetailLayer>();
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->getMode(), FoodDetailLayer::kChange);
  EXPECT_FALSE(detail->getActionButton()->isVisible());
}

TEST_F(PerfumeSelectionTest, BackReturnsToTheFieldByButtonOrKey) {
  open(ChangeFoodLayer::sceneWithInt(Helper::context(), 2));
  tapAndSettle(back);
  EXPECT_EQ(sceneName(), "GameLayer");
  open(ChangeFoodLayer::sceneWithInt(Helper::context(), 2));
  pressBack();
  settle();
  EXPECT_EQ(sceneName(), "GameLayer");
}

TEST_F(PerfumeSelectionTest, TheBackKeyWaitsWhileADialogIsOpen) {
  Helper::saveTutorial(500);
  open(ChangeFoodLayer::sceneWithInt(Helper::context(), 1));
  tapAndSettle(picture(0));
  ASSERT_EQ(modalMessage(), text("touch_No.002"));
  pressBack();
  settle();
  EXPECT_EQ(sceneName(), "ChangeFoodLayer");
  // Uses pressModal because answerModal would run 12 more frames, and the dialog would be gone
  // before the back key arrives.
  pressModal(0);
  // Popping out still counts as open.
  pressBack();
  settle();
  ASSERT_EQ(sceneName(), "ChangeFoodLayer");
  EXPECT_EQ(modal(), nullptr);

  // The resume dialog holds the back key in the same way as the hint did.
  screen()->enterForeground();
  frame();
  pressBack();
  settle();
  ASSERT_EQ(sceneName(), "ChangeFoodLayer");
  EXPECT_TRUE(screen()->isResumeDialogShown());
}

// Each stretch of 50 seconds stays below the limit only if the key and the tap restart the count,
// since together they make 150. The last 11 seconds bring the time since the tap to 61, and the
// dialog appears.
TEST_F(PerfumeSelectionTest, KeysAndTouchesCountAsInputForTheResumeDialog) {
  open(ChangeFoodLayer::sceneWithInt(Helper::context(), 1));
  frame(60 * 50);
  d->queueKey(engine::KeyCode::Other, true);
  frame(60 * 50);
  tap({320, 1000});
  frame(60 * 50);
  EXPECT_FALSE(screen()->isResumeDialogShown());
  frame(60 * 11);
  EXPECT_TRUE(screen()->isResumeDialogShown());
}

TEST_F(PerfumeSelectionTest, EachScreenShowsTheFooterBannerAndGreetsAReturnWithTheResumeDialog) {
  for (auto make : {&ChangeFoodLayer::sceneWithInt, &DevelopFoodLayer::sceneWithInt,
                    &FoodDetailLayer::sceneWithInt}) {
    // Host calls add up over the test, so they are dropped before each screen; otherwise the
    // second one would count two footer banners.
    forgetHostCalls();
    open(make(Helper::context(), 1));
    SCOPED_TRACE(sceneName());
    // Only the footer banner stays up on these screens.
    EXPECT_EQ(hostCalls("showFooterAd"), 1);
    EXPECT_GE(hostCalls("hideRectangleAd"), 1);
    EXPECT_GE(hostCalls("hideBigBannerAd"), 1);
    app->applicationDidEnterBackground();
    app->applicationWillEnterForeground();
    frame();
    EXPECT_TRUE(screen()->isResumeDialogShown());
    // The scene waits under it: the back key does nothing.
    pressBack();
    settle();
    EXPECT_TRUE(screen() && screen()->isResumeDialogShown());
  }
}

// The arrow moves 2 units a frame: the opening frame and 24 more make 25 steps, or 50 units up.
// The next 25 bring it back down to its start, and another 25 up again.
TEST_F(PerfumeSelectionTest, TheTutorialArrowBobsAbovePerfumeTwo) {
  Helper::saveTutorial(500);
  open(ChangeFoodLayer::sceneWithInt(Helper::context(), 1));
  engine::Sprite* arrow = screen()->getArrow();
  ASSERT_TRUE(arrow->isVisible());
  float x = 240, y = picture(1).y + 120;
  // The first frame has already run one bob step.
  EXPECT_FLOAT_EQ(arrow->getPositionX(), x);
  EXPECT_NEAR(arrow->getPositionY(), y + 2, 1e-3);
  frame(24);
  EXPECT_NEAR(arrow->getPositionY(), y + 50, 1e-3);
  frame(25);
  EXPECT_NEAR(arrow->getPositionY(), y, 1e-3);
  frame(25);
  EXPECT_NEAR(arrow->getPositionY(), y + 50, 1e-3);

  Helper::saveTutorial(1500);
  open(ChangeFoodLayer::sceneWithInt(Helper::context(), 1));
  EXPECT_FALSE(screen()->getArrow()->isVisible());
}

// Looking at the detail leaves the step at 500; it is setting the perfume that moves the tutorial
// on.
TEST_F(PerfumeSelectionTest, DuringTheTutorialOnlyPerfumeTwosPictureOpensItsDetail) {
  Helper::saveTutorial(500);
  open(ChangeFoodLayer::sceneWithInt(Helper::context(), 1));
  tapAndSettle(picture(0));
  EXPECT_EQ(sceneName(), "ChangeFoodLayer");
  EXPECT_EQ(modalMessage(), text("touch_No.002"));
  answerModal(0);
  frame(10);
  tapAndSettle(picture(1));
  ASSERT_EQ(sceneName(), "FoodDetailLayer");
  EXPECT_EQ(layer<FoodDetailLayer>()->getMode(), FoodDetailLayer::kChange);
  EXPECT_EQ(Helper::getTutorial(), 500);
}

// Perfume 2's button row works during this step too, so the detail can be skipped. Setting it
// moves the step from 500 to 600.
TEST_F(PerfumeSelectionTest, SettingAPerfumeAtStep500MovesTheTutorialOn) {
  Helper::saveTutorial(500);
  open(ChangeFoodLayer::sceneWithInt(Helper::context(), 1));
  tapAndSettle(buttonRow(1));
  EXPECT_EQ(sceneName(), "GameLayer");
  EXPECT_EQ(Helper::getTutorial(), 600);
  EXPECT_EQ(Helper::getFood(), 2);
}

// Pages run from 1 to 3, so 0 and -5 become 1 and 4 becomes 3. The corrected number is also the
// one saved, not the one asked for.
TEST_F(PerfumeSelectionTest, APageOutsideTheListShowsTheNearestPage) {
  for (auto [asked, shown] : {std::pair{0, 1}, std::pair{4, 3}, std::pair{-5, 1}}) {
    open(ChangeFoodLayer::sceneWithInt(Helper::context(), asked));
    EXPECT_EQ(page(), shown);
    EXPECT_EQ(Helper::getChangeFoodPage(), shown);
  }
}

}  // namespace
