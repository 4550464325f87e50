/*
 * Drives a perfume's detail screen by taps, keys and single frames, and checks what it shows, what
 * it refuses and what it writes to the save. The tests fill the save through Helper before they
 * open the screen, because its mode, counts and prices follow from there. Most presses go through
 * tapAndSettle; the flight tests use tap, since settling runs at least 12 more frames and would
 * eat into the flight. The save lasts through a whole test, so it carries over between the rounds
 * of a loop.
 */
#include <cmath>
#include <functional>

#include "PerfumeTestBase.h"
#include "engine/Sprite.h"
#include "scenes/perfume/FoodDetailLayer.h"

namespace {

class PerfumeDetailTest : public PerfumeTestBase {
 protected:
  // The bottom buttons: two 318-unit buttons 4 apart, centred on the canvas.
  const engine::Vec2 back{159, kB + 60}, action{481, kB + 60};
  // The perfume's frame in the level-up mode.
  const engine::Vec2 foodFrame{320, kH - 240 - kY + 24};

  // Opens perfume f's detail as if from the selection (1) or the list (2).
  void openDetail(int food, int from) {
    // Where the screen was opened from reaches it through slot 1 of the saved layers, not as an
    // argument, so the slot has to be written before the scene is made.
    Helper::saveLastLayer(1, from);
    open(FoodDetailLayer::sceneWithInt(Helper::context(), food));
  }
  FoodDetailLayer* detail() const { return layer<FoodDetailLayer>(); }
  // Looks only at the layer's direct children and matches any part of the frame's name. Hidden
  // sprites do not count, and one without a frame is passed over before its name is read.
  bool hasSprite(const std::string& image) const {
    for (auto& child : running()->getChildren())
      if (auto* s = dynamic_cast<engine::Sprite*>(child.get()))
        if (s->isVisible() && s->getSpriteFrame() &&
            s->getSpriteFrame()->name.find(image) != std::string::npos)
          return true;
    return false;
  }
  // Runs the development's flight to its end; answers the frames it took.
  int flyToTheEnd() {
    int frames = 0;
    // The cap of 600 frames, 10 seconds at 60 a second, ends the loop if the flight never does.
    // The answer is 0 when the flight was already over.
    while (detail()->isDeveloping() && frames < 600) {
      frame();
      ++frames;
    }
    return frames;
  }
  // Owns and has met monsters 1 and 4 once each, with 100 coins: perfume 3
  // can be developed.
  static void readyForPerfume3() {
    // Owned and met are separate counts: the owned one pays for the development, the met one
    // decides whether a monster's icon flies.
    for (int m : {1, 4}) {
      Helper::saveHave(m, 1);
      Helper::saveKill(m, 1);
    }
    Helper::saveCoin(100);
  }
};

// From the selection (1) the mode is change; from the list (2) level 3 gives level-up and level 0
// gives develop. The caption sits at kB + 80 = 180 for a change, but at 155 in the other two
// modes, which show their price above it at 200.
TEST_F(PerfumeDetailTest, TheModeFollowsWhereItWasOpenedFromAndTheLevel) {
  struct Case {
    int from, level;
    FoodDetailLayer::Mode mode;
    const char* sign;
    const char* title;
    const char* caption;
    float captionY;
  };
  for (Case c : {Case{1, 1, FoodDetailLayer::kChange, "change_perfume_sign",
                      "monsters_like_this_perfume", "change", kB + 80},
                 Case{2, 3, FoodDetailLayer::kLevelUp, "level_up_sign",
                      "monsters_like_this_perfume", "level_up_sign", kB + 55},
                 Case{2, 0, FoodDetailLayer::kDevelop, "develop_perfume_sign", "required_monsters",
                      "develop", kB + 55}}) {
    SCOPED_TRACE(c.mode);
    Helper::saveFoodLevel(5, c.level);
    openDetail(5, c.from);
    ASSERT_EQ(sceneName(), "FoodDetailLayer");
    EXPECT_EQ(detail()->getMode(), c.mode);
    EXPECT_EQ(detail()->getActionButton()->getTag(), c.mode);
    ASSERT_NE(labelAt({640 - 148, kH - 20}), nullptr);
    EXPECT_EQ(labelAt({640 - 148, kH - 20})->getString(), text(c.sign));
    EXPECT_NE(label(text(c.title)), nullptr);
    ASSERT_NE(labelAt({480, c.captionY}), nullptr);
    EXPECT_EQ(labelAt({480, c.captionY})->getString(), text(c.caption));
    EXPECT_EQ(Helper::getLastDetailFood(), 5);
    EXPECT_EQ(Helper::getLastLayer(2), 1);
  }
}

TEST_F(PerfumeDetailTest, RequirementsSitInOneRowBelowFiveAndInTwoFromFive) {
  struct Rows {
    int count;
    std::vector<int> rows;
  };
  for (const Rows& r : {Rows{2, {2}}, Rows{3, {3}}, Rows{4, {4}}, Rows{5, {3, 2}}, Rows{6, {3, 3}},
                        Rows{7, {4, 3}}, Rows{8, {4, 4}}}) {
    EXPECT_EQ(FoodDetailLayer::requirementRows(r.count), r.rows) << r.count;
  }

  // On the screen: perfume 4 needs 3 monsters, 5 needs 6, 6 needs 7, 8 needs 8.
  struct Case {
    int food;
    std::vector<std::vector<float>> xs;  // per row
  };
  const std::vector<float> three = {106, 318, 530}, four = {80, 240, 400, 560};
  for (const Case& c :
       {Case{4, {three}}, Case{5, {three, three}}, Case{6, {four, three}}, Case{8, {four, four}}}) {
    SCOPED_TRACE(c.food);
    openDetail(c.food, 2);
    std::vector<std::vector<int>> needs = Helper::getRequiredCharaInfoForFoodNo(c.food);
    // A single row sits at 400; two rows start at 516 with the second 194 lower, at 322. Numbers
    // stand 90 above their row, so perfume 8 has them at 606 and 412.
    float firstY = c.xs.size() > 1 ? 516 : 400;
    // Runs on across the rows: the monsters must follow the order of the requirement list, and the
    // check after the loops proves that none was left out.
    size_t next = 0;
    for (size_t row = 0; row < c.xs.size(); ++row) {
      for (float x : c.xs[row]) {
        char no[16];
        std::snprintf(no, sizeof no, "No.%03d", needs[next++][0]);
        engine::Label* l = labelAt({x, firstY - 194 * row + 90});
        ASSERT_NE(l, nullptr) << x << " row " << row;
        EXPECT_EQ(l->getString(), no);
      }
    }
    EXPECT_EQ(next, needs.size());
    engine::Label* title = label(text("required_monsters"));
    ASSERT_NE(title, nullptr);
    EXPECT_FLOAT_EQ(title->getParent()->getPositionY(), firstY + 108);
  }
}

// Perfume 7's monsters are 19 to 22. Only 20 has saved counts, so the second cell reads 2 and the
// others 0.
TEST_F(PerfumeDetailTest, TheMonstersOfThePerfumeShowWhetherTheyWereMet) {
  Helper::saveFoodLevel(7, 1);
  Helper::saveKill(20, 3);
  Helper::saveHave(20, 2);
  openDetail(7, 2);
  const float xs[] = {80, 240, 400, 560};
  for (int i = 0; i < 4; ++i) {
    char no[16];
    std::snprintf(no, sizeof no, "No.%03d", 19 + i);
    ASSERT_NE(labelAt({xs[i], 550}), nullptr);
    EXPECT_EQ(labelAt({xs[i], 550})->getString(), no);
    ASSERT_NE(labelAt({xs[i], 282}), nullptr);
    EXPECT_EQ(labelAt({xs[i], 282})->getString(), i == 1 ? "2" : "0");
    EXPECT_EQ(labelAt({xs[i], 282})->getTextColor(), (engine::Color4B{255, 255, 255, 255}));
  }
  EXPECT_EQ(label(text("monsters_like_this_perfume"))->getParent()->getPositionY(), 568);
  // The met monster walks in its frame; the others are question marks.
  EXPECT_TRUE(hasSprite("hatena_l.png"));
  engine::Sprite* walker = nullptr;
  // The walker is found by its spot, the second column at 422, because the name of its frame
  // changes as it walks.
  for (auto& child : running()->getChildren())
    if (auto* s = dynamic_cast<engine::Sprite*>(child.get());
        s && s->getPositionX() == 240 && s->getPositionY() == 422)
      walker = s;
  ASSERT_NE(walker, nullptr);
  std::string first = walker->getSpriteFrame()->name;
  frame(10);
  EXPECT_NE(walker->getSpriteFrame()->name, first);
  EXPECT_NE(walker->getSpriteFrame()->name.find("chara20_"), std::string::npos);

  // The unmet monsters' frames do not react; the met one's button is heard
  // and opens its detail.
  audio->takeCalls();
  tapAndSettle({80, 400});
  EXPECT_EQ(buttonSounds(), 0);
  EXPECT_EQ(sceneName(), "FoodDetailLayer");
  tapAndSettle({240, 400});
  EXPECT_EQ(buttonSounds(), 1);
  EXPECT_EQ(sceneName(), "CharaDetailLayer");
  EXPECT_EQ(modal(), nullptr);
}

TEST_F(PerfumeDetailTest, AnOwnedCountBelowTheNeedReadsInRed) {
  // Exactly enough is enough.
  Helper::saveHave(1, 0);
  Helper::saveHave(4, 1);
  openDetail(3, 2);
  // Two requirements: one row at 400, cells 160 wide.
  engine::Label* short1 = labelAt({160, 400 - 62});
  engine::Label* enough4 = labelAt({480, 400 - 62});
  ASSERT_NE(short1, nullptr);
  ASSERT_NE(enough4, nullptr);
  EXPECT_EQ(short1->getString(), text("have") + std::string(":0"));
  EXPECT_EQ(short1->getTextColor(), (engine::Color4B{255, 0, 0, 255}));
  EXPECT_EQ(enough4->getString(), text("have") + std::string(":1"));
  EXPECT_EQ(enough4->getTextColor(), (engine::Color4B{0, 0, 0, 255}));
  EXPECT_EQ(labelAt({160, 400 - 38})->getString(), text("need") + std::string(":1"));
  ASSERT_NE(labelAt({480, kB + 100}), nullptr);
  EXPECT_EQ(labelAt({480, kB + 100})->getString(), "100");
}

// Materials are checked before coins, so a save short of both gets only the material notice.
// Developing perfume 3 costs 100 and perfume 1's step from level 1 costs 50, which makes 99 and 49
// one coin short.
TEST_F(PerfumeDetailTest, RefusalsNameTheMissingMaterialBeforeTheCoins) {
  struct Case {
    const char* what;
    int food, level;
    int have, coins;
    const char* title;
    const char* message;
  };
  for (Case c :
       {Case{"both short", 3, 0, 0, 99, "not_enough_material", "You_need_materials_to_develop"},
        Case{"material short", 3, 0, 0, 100, "not_enough_material",
             "You_need_materials_to_develop"},
        Case{"a coin short", 3, 0, 1, 99, "not_enough_coin", "You_need_more_coins_to_develop"},
        Case{"level up a coin short", 1, 1, 0, 49, "not_enough_coin",
             "You_need_more_coins_to_levelup"}}) {
    SCOPED_TRACE(c.what);
    Helper::saveFoodLevel(c.food, c.level);
    for (int m : {1, 4}) {
      Helper::saveHave(m, c.have);
      Helper::saveKill(m, 1);
    }
    Helper::saveCoin(c.coins);
    openDetail(c.food, 2);
    tapAndSettle(action);
    ASSERT_NE(modal(), nullptr);
    EXPECT_EQ(modalType(), PerfumeLayer::kHintType);
    EXPECT_EQ(modalTitle(), text(c.title));
    EXPECT_EQ(modalMessage(), text(c.message));
    answerModal(0);
    EXPECT_FALSE(detail()->isDeveloping());
    EXPECT_EQ(Helper::getFoodLevel(c.food), c.level);
    EXPECT_EQ(Helper::getSavedCoin(), c.coins);
  }
}

// Two cases hide the action button: at level 6 no further level is offered, and perfume 1, which
// SetUp has set, cannot be changed to itself.
TEST_F(PerfumeDetailTest, NothingIsLeftToPressAtLevelSixOrOnTheSetPerfume) {
  struct Case {
    const char* what;
    int from, level;
  };
  for (Case c : {Case{"level 6", 2, 6}, Case{"already set", 1, 2}}) {
    SCOPED_TRACE(c.what);
    Helper::saveFoodLevel(1, c.level);
    // With kMaxCoin saved, a lack of coins cannot be why the button is gone.
    Helper::saveCoin(Helper::kMaxCoin);
    openDetail(1, c.from);
    EXPECT_FALSE(detail()->getActionButton()->isVisible());
    // Neither the caption nor a cost is shown.
    for (float y : {kB + 55, kB + 80, kB + 100}) EXPECT_EQ(labelAt({480, y}), nullptr) << y;
    EXPECT_FALSE(hasSprite("coin_icon.png"));
    EXPECT_NE(label(text("Back")), nullptr);
    audio->takeCalls();
    tapAndSettle(action);
    EXPECT_EQ(buttonSounds(), 0);
    EXPECT_EQ(modal(), nullptr);
    EXPECT_EQ(Helper::getFoodLevel(1), c.level);
  }
}

// The step from level 1 to 2 costs 50, so 1000 becomes 950, and the next one costs 300. Level,
// coins and event are already settled while the notice is still open.
TEST_F(PerfumeDetailTest, ALevelUpSpendsTheCoinsAndRebuildsTheScreen) {
  Helper::saveCoin(1000);
  openDetail(1, 2);
  ASSERT_EQ(labelAt({480, kB + 100})->getString(), "50");
  tapAndSettle(action);
  EXPECT_TRUE(played("levelup"));
  EXPECT_EQ(Helper::getFoodLevel(1), 2);
  EXPECT_EQ(Helper::getSavedCoin(), 950);
  EXPECT_EQ(events(), std::vector<std::string>{"levelup_1_2"});
  ASSERT_NE(modal(), nullptr);
  EXPECT_EQ(modalType(), FoodDetailLayer::kLevelledUp);
  EXPECT_EQ(modalMessage(), text("levelup_succeeded"));
  // Kept only to be compared, never read through: answering the notice puts a new layer in this
  // one's place, and that layer shows the new level, price and coins.
  FoodDetailLayer* before = detail();
  answerModal(0);
  settle();
  ASSERT_NE(detail(), nullptr);
  EXPECT_NE(detail(), before);
  EXPECT_NE(label("Lv.2"), nullptr);
  EXPECT_EQ(labelAt({480, kB + 100})->getString(), "300");
  EXPECT_NE(label("950"), nullptr);
}

// Only monsters that are both required and met get an icon, so 1 and 4 fly and 7 does not, yet all
// three are paid for. The owned counts go from 8, 5 and 5 to 3, 0 and 0, the coins from 150 to 50.
TEST_F(PerfumeDetailTest, TheMetRequiredMonstersFlyIntoTheFrameAndTheDevelopmentCompletes) {
  // Perfume 4 needs monsters 1, 4 and 7 five times each; 7 was never met.
  for (int m : {1, 4, 7}) Helper::saveHave(m, 5);
  Helper::saveHave(1, 8);
  Helper::saveKill(1, 1);
  Helper::saveKill(4, 1);
  Helper::saveCoin(150);
  openDetail(4, 2);
  ASSERT_EQ(detail()->getFlyingIcons().size(), 2u);
  engine::Vec2 target = detail()->getFoodFrame()->getPosition();
  EXPECT_FLOAT_EQ(target.y, kH - 190 - kY);

  tap(action);
  EXPECT_TRUE(played("develop"));
  ASSERT_TRUE(detail()->isDeveloping());
  auto inside = [&](engine::Vec2 p) {
    return std::fabs(p.x - target.x) <= 20 && std::fabs(p.y - target.y) <= 20;
  };
  std::vector<engine::Vec2> last;
  // Looks before each frame: as long as the flight lasts no icon may be inside the square, and the
  // level is still 0, since the development counts only on arrival.
  while (detail()->isDeveloping()) {
    last.clear();
    for (engine::Sprite* icon : detail()->getFlyingIcons()) {
      EXPECT_FALSE(inside(icon->getPosition()));
      last.push_back(icon->getPosition());
    }
    EXPECT_EQ(Helper::getFoodLevel(4), 0);
    frame();
  }
  // The frame of completion is the first with an icon inside the square.
  bool arrived = false;
  for (engine::Sprite* icon : detail()->getFlyingIcons()) arrived |= inside(icon->getPosition());
  EXPECT_TRUE(arrived);
  EXPECT_EQ(Helper::getFoodLevel(4), 1);
  EXPECT_EQ(Helper::getSavedCoin(), 50);
  EXPECT_EQ(Helper::getHave(1), 3);
  EXPECT_EQ(Helper::getHave(4), 0);
  EXPECT_EQ(Helper::getHave(7), 0);
  EXPECT_EQ(events(), std::vector<std::string>{"develop_4"});
  frame(10);
  ASSERT_NE(modal(), nullptr);
  EXPECT_EQ(modalType(), FoodDetailLayer::kDeveloped);
  EXPECT_EQ(modalMessage(), text("develop_successed"));
  answerModal(0);
  settle();
  ASSERT_NE(detail(), nullptr);
  EXPECT_EQ(detail()->getMode(), FoodDetailLayer::kLevelUp);
}

// The monsters are taken at the end of the flight, not at the press, and the counts stop at 0:
// with both emptied on the way, 0 - 1 must not be saved as -1. The development still completes.
TEST_F(PerfumeDetailTest, DevelopingNeverLeavesANegativeOwnedCount) {
  readyForPerfume3();
  Helper::saveHave(1, 3);
  openDetail(3, 2);
  tap(action);
  ASSERT_TRUE(detail()->isDeveloping());
  // The counts change between the check and the spending.
  Helper::saveHave(4, 0);
  Helper::saveHave(1, 0);
  flyToTheEnd();
  EXPECT_EQ(Helper::getFoodLevel(3), 1);
  EXPECT_EQ(Helper::getHave(1), 0);
  EXPECT_EQ(Helper::getHave(4), 0);
}

// The level is looked at again at the end of the flight. If the perfume is developed by then,
// coins and monsters stay, no event is logged and a hint replaces the success notice.
TEST_F(PerfumeDetailTest, APerfumeDevelopedDuringTheFlightIsNotPaidForTwice) {
  readyForPerfume3();
  openDetail(3, 2);
  tap(action);
  ASSERT_TRUE(detail()->isDeveloping());
  Helper::saveFoodLevel(3, 1);
  flyToTheEnd();
  frame(10);
  EXPECT_EQ(modalType(), PerfumeLayer::kHintType);
  EXPECT_EQ(modalMessage(), text("already_developed"));
  EXPECT_EQ(Helper::getSavedCoin(), 100);
  EXPECT_EQ(Helper::getHave(1), 1);
  EXPECT_TRUE(events().empty());
}

// An icon's arrival normally ends the flight, so without icons it must end by itself, at most one
// frame after the press. Perfume 3's monsters are owned here but have no met count, hence no
// icons.
TEST_F(PerfumeDetailTest, ADevelopmentWithNoMonsterToFlyStillCompletes) {
  struct Case {
    const char* what;
    int food;
    std::function<void()> save;
  };
  const Case cases[] = {
      {"nothing required", 1, [] { Helper::saveFoodLevel(1, 0); }},
      {"owned but never met", 3,
       [] { Helper::saveHave(1, 1), Helper::saveHave(4, 1), Helper::saveCoin(100); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.save();
    openDetail(c.food, 2);
    ASSERT_TRUE(detail()->getFlyingIcons().empty());
    tap(action);
    EXPECT_LE(flyToTheEnd(), 1);
    EXPECT_EQ(Helper::getFoodLevel(c.food), 1);
    frame(10);
    ASSERT_NE(modal(), nullptr);
    EXPECT_EQ(modalType(), FoodDetailLayer::kDeveloped);
  }
}

// Monster 1 has been met, so its frame at {160, 400} holds a button, but during the flight neither
// it nor the action reacts. No other dialog can then stand where the success notice belongs.
// Developing at step 1300 moves the tutorial to 1330.
TEST_F(PerfumeDetailTest, PressesDuringTheFlightDoNotHideTheSuccessNotice) {
  Helper::saveTutorial(1300);
  readyForPerfume3();
  openDetail(3, 2);
  tap(action);
  ASSERT_TRUE(detail()->isDeveloping());
  audio->takeCalls();
  tap({160, 400});
  tap(action);
  EXPECT_EQ(buttonSounds(), 0);
  EXPECT_EQ(modal(), nullptr);
  flyToTheEnd();
  frame(10);
  ASSERT_NE(modal(), nullptr);
  EXPECT_EQ(modalType(), FoodDetailLayer::kDeveloped);
  EXPECT_EQ(Helper::getTutorial(), 1330);
}

// In the level-up mode the perfume's frame is itself a button. Answer 1 declines and keeps perfume
// 1; answer 0 sets perfume 2, and closing the notice leads to the field.
TEST_F(PerfumeDetailTest, TheFrameAsksBeforeSettingThePerfumeOnTheField) {
  Helper::saveFood(1);
  openDetail(2, 2);
  tapAndSettle(foodFrame);
  ASSERT_NE(modal(), nullptr);
  EXPECT_EQ(modalType(), FoodDetailLayer::kAskChange);
  EXPECT_EQ(modalMessage(), text("Do_you_want_to_change"));
  answerModal(1);
  frame(10);
  EXPECT_EQ(modal(), nullptr);
  EXPECT_EQ(Helper::getFood(), 1);

  tapAndSettle(foodFrame);
  answerModal(0);
  EXPECT_EQ(Helper::getFood(), 2);
  // The notice follows once the question has popped out.
  frame(12);
  ASSERT_NE(modal(), nullptr);
  EXPECT_EQ(modalType(), FoodDetailLayer::kChanged);
  EXPECT_EQ(modalMessage(), text("Changed_Successfully"));
  answerModal(0);
  settle();
  EXPECT_EQ(sceneName(), "GameLayer");
}

// Opened from the selection, the action sets the perfume at once, without the question and the
// notice that the frame brings up.
TEST_F(PerfumeDetailTest, TheChangeButtonSetsThePerfumeAndReturnsToTheField) {
  Helper::saveFoodLevel(3, 1);
  openDetail(3, 1);
  tapAndSettle(action);
  EXPECT_EQ(sceneName(), "GameLayer");
  EXPECT_EQ(Helper::getFood(), 3);
}

// Each list keeps its own page, and two different numbers are saved so that a mix-up would show.
// Perfume 1 belongs to page 1, so finding 2 and 3 afterwards proves that the way back keeps the
// saved page.
TEST_F(PerfumeDetailTest, BackReturnsToTheListItWasOpenedFrom) {
  Helper::saveChangeFoodPage(2);
  Helper::saveDevelopFoodPage(3);
  struct Case {
    int from;
    const char* scene;
    bool key;
  };
  for (Case c : {Case{1, "ChangeFoodLayer", false}, Case{2, "DevelopFoodLayer", false},
                 Case{1, "ChangeFoodLayer", true}, Case{2, "DevelopFoodLayer", true}}) {
    SCOPED_TRACE(c.scene);
    openDetail(1, c.from);
    if (c.key)
      pressBack();
    else
      tap(back);
    settle();
    EXPECT_EQ(sceneName(), c.scene);
    EXPECT_EQ(Helper::getChangeFoodPage(), 2);
    EXPECT_EQ(Helper::getDevelopFoodPage(), 3);
  }
}

// Having 0 coins against a price of 50 brings up the refusal, and the back key must not leave the
// screen beneath it. Once the dialog is answered and gone, the same key works again.
TEST_F(PerfumeDetailTest, TheBackKeyIsIgnoredWhileADialogIsOpen) {
  Helper::saveCoin(0);
  openDetail(1, 2);
  tapAndSettle(action);
  ASSERT_NE(modal(), nullptr);
  pressBack();
  settle();
  EXPECT_EQ(sceneName(), "FoodDetailLayer");
  answerModal(0);
  frame(10);
  pressBack();
  settle();
  EXPECT_EQ(sceneName(), "DevelopFoodLayer");
}

}  // namespace
