/*
 * Drives the monster detail page through taps, the back key and its dialogs, and checks what it
 * shows, saves and opens next. Each test writes saved values through Helper first, opens the page,
 * and then reads labels and sprites by canvas position or image name. Leaving the page depends on
 * saved state: the last layer in slot 2 picks the screen to return to, and the tutorial step and
 * last interstitial decide whether an ad is asked for. Host and audio calls are recorded, so tests
 * clear them just before the action they count.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "PerfumeTestBase.h"
#include "engine/Sprite.h"
#include "scenes/collection/CharaDetailLayer.h"
#include "scenes/collection/CharaLayer.h"
#include "scenes/perfume/FoodDetailLayer.h"
#include "scenes/share/ShareImageLayer.h"
#include "services/SaveKeys.h"

namespace {

class CollectionDetailTest : public PerfumeTestBase {
 protected:
  static constexpr float kR = kY + 580;  // the main band's height
  const engine::Vec2 back{159, kB + 60}, shareButton{481, kB + 60}, favourite{496, kR};

  CharaDetailLayer* detail() const { return layer<CharaDetailLayer>(); }
  void openDetail(int chara) { open(CharaDetailLayer::sceneWithInt(Helper::context(), chara)); }
  // The x of every shown sprite of this image on the screen.
  std::vector<float> spritesOf(const std::string& image) const {
    // The positions keep the order of the child list, and the star check compares them as a list,
    // so that order matters as well as the values.
    std::vector<float> xs;
    for (auto& child : running()->getChildren())
      if (auto* s = dynamic_cast<engine::Sprite*>(child.get()))
        if (s->isVisible() && s->getSpriteFrame() && s->getSpriteFrame()->name == image)
          xs.push_back(s->getPositionX());
    return xs;
  }
  // A missing label gives a marker text, so the check fails with a readable mismatch instead of
  // following a null pointer.
  std::string at(engine::Vec2 p) const {
    engine::Label* l = labelAt(p);
    return l ? l->getString() : "<none>";
  }
};

TEST_F(CollectionDetailTest, ThePageShowsTheMonstersFactsAndFavouritePerfume) {
  struct Case {
    int chara;
    const char* title;
    const char* appears;
    std::vector<float> stars;
    int food;
  };
  // The cases cover one, two and three stars, which stand 32 apart from x 106, and four different
  // visiting times. Each title is a printf format completed with the monster's name from Helper,
  // so no name is fixed here.
  for (const Case& c : {Case{3, "No.003 (%s)", "all_time", {106, 138, 170}, 1},
                        Case{24, "No.024 (%s)", "noon_evening", {106}, 8},
                        Case{20, "No.020 (%s)", "evening_night", {106}, 7},
                        Case{50, "No.050 (%s)", "noon_night", {106, 138}, 15}}) {
    SCOPED_TRACE(c.chara);
    Helper::saveHave(c.chara, 4);
    Helper::saveKill(c.chara, 9);
    openDetail(c.chara);
    ASSERT_EQ(sceneName(), "CharaDetailLayer");
    char title[128];
    std::snprintf(title, sizeof title, c.title, Helper::getCharaInfo(c.chara).name.c_str());
    EXPECT_EQ(at({80, kR + 128}), title);
    // Captions and values alternate down one column, each value 32 below its caption: 96 and 64,
    // 20 and -12, -54 and -86.
    EXPECT_EQ(at({306, kR + 96}), text("time_to_appear"));
    EXPECT_EQ(at({306, kR + 64}), text(c.appears));
    EXPECT_EQ(at({306, kR + 20}), text("You_have"));
    EXPECT_EQ(at({306, kR - 12}), "4");
    EXPECT_EQ(at({306, kR - 54}), text("total_kill"));
    EXPECT_EQ(at({306, kR - 86}), "9");
    EXPECT_EQ(spritesOf("star.png"), c.stars);
    EXPECT_EQ(detail()->getFavouriteFood(), c.food);
    char no[16];
    std::snprintf(no, sizeof no, "No.%03d", c.food);
    EXPECT_EQ(at({496, kR + 80}), no);
    EXPECT_EQ(at({496, kR + 26}), Helper::getFoodNameForFoodNo(c.food));
    EXPECT_EQ(spritesOf("food" + std::to_string(c.food) + ".png").size(), 1u);
    EXPECT_NE(label(Helper::getCharaInfo(c.chara).desc), nullptr);
  }
}

TEST_F(CollectionDetailTest, OpeningMarksTheMonsterSeenOnce) {
  Helper::saveKill(7, 1);
  EXPECT_TRUE(Helper::isNewChara(7));
  // The count is compared with its earlier value, so the check does not depend on how many other
  // monsters are new.
  int before = Helper::countNewCharas();
  openDetail(7);
  EXPECT_EQ(Helper::getFirstForCharaNo(7), 1);
  EXPECT_FALSE(Helper::isNewChara(7));
  EXPECT_EQ(Helper::countNewCharas(), before - 1);
  // A value already written is left alone.
  Helper::saveFirstForCharaNo(7, 5);
  openDetail(7);
  EXPECT_EQ(Helper::getFirstForCharaNo(7), 5);
}

TEST_F(CollectionDetailTest, BackReturnsToWhereTheDetailWasOpenedFrom) {
  struct Case {
    int from;
    const char* scene;
  };
  // Slot 2 of the last layer says where the detail was opened from: 1 leads to the perfume detail,
  // 2 to the collection. The saved perfume 5 and page 3 show that the screen reopens at its old
  // place, and the button and the back key must agree.
  for (bool byKey : {false, true}) {
    for (Case c : {Case{1, "FoodDetailLayer"}, Case{2, "CharaLayer"}}) {
      SCOPED_TRACE(testing::Message() << (byKey ? "key " : "button ") << c.from);
      Helper::saveLastLayer(2, c.from);
      Helper::saveLastDetailFood(5);
      Helper::saveCharaPage(3);
      openDetail(20);
      // Opening the page makes host calls of its own, so the record is emptied here to count just
      // those of leaving.
      forgetHostCalls();
      audio->takeCalls();
      if (byKey)
        pressBack();
      else
        tap(back);
      settle();
      ASSERT_EQ(sceneName(), c.scene);
      EXPECT_EQ(buttonSounds(), 1);
      // The collection hides the big banner when it opens, too, so the number of hide calls has
      // only a lower bound.
      EXPECT_GE(hostCalls("hideBigBannerAd"), 1);
      EXPECT_EQ(hostCalls("loadBigBannerAd"), 1);
      if (c.from == 1)
        EXPECT_EQ(Helper::getLastDetailFood(), 5);
      else
        EXPECT_EQ(layer<CharaLayer>()->getPage(), 3);
    }
  }
}

TEST_F(CollectionDetailTest, AMonsterOfThePerfumeDetailOpensHereAndBackReturnsThere) {
  Helper::saveFoodLevel(7, 1);
  Helper::saveKill(20, 3);
  Helper::saveLastLayer(1, 2);
  // Unlike the test above, this one saves neither slot 2 nor the last perfume itself: the way back
  // to perfume 7 has to come from what the screens record.
  open(FoodDetailLayer::sceneWithInt(Helper::context(), 7));
  tapAndSettle({240, 400});
  ASSERT_EQ(sceneName(), "CharaDetailLayer");
  EXPECT_EQ(detail()->getChara(), 20);
  tapAndSettle(back);
  ASSERT_EQ(sceneName(), "FoodDetailLayer");
  EXPECT_EQ(Helper::getLastDetailFood(), 7);
}

TEST_F(CollectionDetailTest, NoLeavesTheFieldsPerfumeAsItWas) {
  openDetail(24);
  audio->takeCalls();
  tapAndSettle(favourite);
  ASSERT_EQ(modalType(), CharaDetailLayer::kAskChange);
  EXPECT_EQ(modalMessage(), text("Do_you_want_to_change"));
  EXPECT_EQ(modalTitle(), "");
  EXPECT_EQ(buttonSounds(), 1);
  // Answer 1 is no and answer 0 is yes. The frames after it let the dialog finish popping out,
  // since until then modal() still finds it.
  answerModal(1);
  frame(30);
  EXPECT_EQ(modal(), nullptr);
  EXPECT_EQ(Helper::getFood(), 1);
  EXPECT_EQ(sceneName(), "CharaDetailLayer");
}

TEST_F(CollectionDetailTest, YesSetsTheFavouriteThenTheNoticesOkGoesToTheField) {
  struct Gate {
    int step;
    bool recentlyShown;
    int expected;
  };
  // An interstitial is expected at step 1500 but not at 1400, and not when one was shown 179
  // before on the runtime's clock.
  for (Gate g : {Gate{1400, false, 0}, Gate{1500, false, 1}, Gate{1500, true, 0}}) {
    SCOPED_TRACE(testing::Message() << g.step << (g.recentlyShown ? " recently shown" : ""));
    Helper::saveTutorial(g.step);
    // Saved values outlive a round: the round before has set perfume 8 and may have recorded an
    // ad, so both are reset for the next gate.
    Helper::saveFood(1);
    store().setIntegerForKey(saved::kLastInterstitial.name, 0);
    if (g.recentlyShown) {
      Helper::interstitialAdShown();
      runtime->advance(179);
    }
    openDetail(24);
    tapAndSettle(favourite);
    pressModal(0);
    // The perfume is saved at the press itself, while the question is still on its way out.
    EXPECT_EQ(Helper::getFood(), 8);
    // A press while the question pops out opens nothing.
    tap(favourite);
    EXPECT_EQ(modalType(), CharaDetailLayer::kAskChange);
    // Drops the sound of the yes press, so that the zero below shows the notice comes up without a
    // button sound.
    audio->takeCalls();
    frame(12);
    ASSERT_EQ(modalType(), CharaDetailLayer::kChanged);
    EXPECT_EQ(modalMessage(), text("Changed_Successfully"));
    EXPECT_EQ(buttonSounds(), 0);
    frame(12);
    forgetHostCalls();
    answerModal(0);
    settle();
    EXPECT_EQ(sceneName(), "GameLayer");
    EXPECT_EQ(hostCalls("showInterstitialAd"), g.expected);
    EXPECT_EQ(hostCalls("loadBigBannerAd"), 1);
  }
}

TEST_F(CollectionDetailTest, TheBackKeyWaitsWhileADialogIsOpen) {
  // Makes the collection the place to return to, so a back press that got through would show as a
  // change of scene.
  Helper::saveLastLayer(2, 2);
  openDetail(24);
  tapAndSettle(favourite);
  pressBack();
  settle();
  EXPECT_EQ(sceneName(), "CharaDetailLayer");
  pressModal(1);
  // Popping out still counts as open.
  pressBack();
  // Settling lets the pop-out finish; that the page is still there afterwards shows the key press
  // was dropped and not kept for later.
  settle();
  ASSERT_EQ(sceneName(), "CharaDetailLayer");
  EXPECT_EQ(modal(), nullptr);

  // Coming to the foreground brings up the resume dialog, a second kind that must hold the back
  // key as well.
  detail()->enterForeground();
  frame();
  pressBack();
  settle();
  ASSERT_EQ(sceneName(), "CharaDetailLayer");
  EXPECT_TRUE(detail()->isResumeDialogShown());
}

TEST_F(CollectionDetailTest, TheShareButtonTakesAPictureOfThePageAndItsShareScreenLeadsBack) {
  forgetHostCalls();
  openDetail(12);
  EXPECT_EQ(hostCalls("showBigBannerAd"), 1);
  EXPECT_NE(label(text("share")), nullptr);
  audio->takeCalls();
  tap(shareButton);
  EXPECT_EQ(buttonSounds(), 1);
  EXPECT_TRUE(played("camera"));
  // Checked before any frame has run: the menu must be gone and the app's name in place by the
  // time the picture is taken.
  EXPECT_FALSE(detail()->getBottomMenu()->isVisible());
  EXPECT_NE(label(text("app_name")), nullptr);
  frame();  // the capture reports back
  settle();
  // No renderer, no picture: the share screen opens all the same, for monster 12.
  auto* share = layer<ShareImageLayer>();
  ASSERT_NE(share, nullptr);
  EXPECT_EQ(share->getMonster(), 12);
  EXPECT_EQ(share->getPath(), "");
  EXPECT_EQ(hostCalls("loadBigBannerAd"), 1);
  pressBack();
  settle();
  ASSERT_EQ(sceneName(), "CharaDetailLayer");
  EXPECT_EQ(detail()->getChara(), 12);
}

}  // namespace
