/*
 * Checks what Helper reads from and writes to the key-value store: the defaults of an empty store,
 * the exact key names, the coin cap, and the countdowns and time gates kept there. Most tests act
 * through Helper and then look at the raw key through store(), so a renamed key or a value written
 * differently fails even when reading and writing still agree. Time comes from the fixture's
 * runtime, which a test moves by hand with advance.
 */
#include <algorithm>
#include <functional>
#include <string>

#include "GameTestBase.h"
#include "services/Helper.h"

namespace {

class SaveStoreTest : public GameTestBase {};

TEST_F(SaveStoreTest, AFreshStoreAnswersEveryDefault) {
  // Getters are held as callables without arguments, so plain functions and lambdas that fix an
  // index fit one table; what names the row that fails.
  struct Int {
    const char* what;
    std::function<int()> read;
    int expected;
  };
  const Int ints[] = {
      {"coin", Helper::getSavedCoin, 0},
      {"food", Helper::getFood, 1},
      {"food level", [] { return Helper::getFoodLevel(3); }, 0},
      {"have", [] { return Helper::getHave(59); }, 0},
      {"kill", [] { return Helper::getKill(1); }, 0},
      {"first chara", [] { return Helper::getFirstForCharaNo(7); }, 0},
      {"type", [] { return Helper::getTypeInfo(14); }, 0},
      {"status", [] { return Helper::getStatusInfo(0); }, 0},
      {"big", [] { return Helper::getBigInfo(9); }, 1},
      {"tutorial", Helper::getTutorial, 0},
      {"background", Helper::getBackground, 1},
      {"last layer 1", [] { return Helper::getLastLayer(1); }, 1},
      {"last layer 2", [] { return Helper::getLastLayer(2); }, 1},
      {"last detail food", Helper::getLastDetailFood, 1},
      {"change food page", Helper::getChangeFoodPage, 1},
      {"develop food page", Helper::getDevelopFoodPage, 1},
      {"chara page", Helper::getCharaPage, 1},
      {"review", Helper::getCurrentReview, 0},
      {"bgm", Helper::getCurrentBGM, 0},
      {"sound id", Helper::getCurrentSoundId, -1},
  };
  for (const Int& c : ints) EXPECT_EQ(c.read(), c.expected) << c.what;
  EXPECT_EQ(Helper::getLastTimeInfo(), 0);
  EXPECT_EQ(Helper::getCurrentVersion(), "-");
  // Asked of the same empty store as the next line with the opposite answer, so this one must not
  // be read as a consent the player gave.
  EXPECT_TRUE(Helper::hasConsent());
  EXPECT_FALSE(Helper::isConsented());
  EXPECT_FALSE(Helper::checkMuteMe());
  EXPECT_FALSE(Helper::checkMuteSe());
  EXPECT_FALSE(Helper::isTutorialEnd());
  EXPECT_FALSE(Helper::getMovieSuccess());
  EXPECT_FALSE(Helper::isPlayed("pazzle"));
  for (auto get : {Helper::getFooterParameter, Helper::getRectangleParameter,
                   Helper::getBigbannerParameter, Helper::getInterstitialParameter})
    EXPECT_EQ(get(), "m=10");
  for (auto get : {Helper::getNewAppId, Helper::getNewAppName, Helper::getStoreAppVersion})
    EXPECT_EQ(get(), "-");
}

TEST_F(SaveStoreTest, NumberedKeysTakeTheNumberRightAfterThePrefix) {
  Helper::saveFirstForCharaNo(7, 1);
  Helper::saveTypeInfo(7, 33);
  Helper::saveHave(12, 5);
  Helper::saveFoodLevel(17, 6);
  Helper::saveLastLayer(2, 2);
  Helper::setPlayed("colors");
  EXPECT_EQ(store().get("first_chara_7")->value, "1");
  EXPECT_EQ(store().get("s_type_7")->value, "33");
  EXPECT_EQ(store().get("s_have_12")->value, "5");
  EXPECT_EQ(store().get("food_l_17")->value, "6");
  EXPECT_EQ(store().get("s_layer_2")->value, "2");
  EXPECT_EQ(store().get("play_colors")->type, engine::KeyValueStore::Type::Bool);
  // The number is written without padding, so 7 gives s_type_7 and the padded key must stay
  // absent.
  EXPECT_FALSE(store().get("s_type_07"));
}

TEST_F(SaveStoreTest, AddCoinCapsTheSumButHasNoFloor) {
  // stored is the expected result: 99999995 + 10 is 100000005 and is cut to 99999999, while 20 -
  // 30 is kept as -10.
  struct Case {
    int balance, delta, stored;
  };
  // A sum of exactly 100,000,000 is capped too.
  for (Case c : {Case{99999995, 10, 99999999}, Case{99999990, 10, 99999999},
                 Case{99999999, 0, 99999999}, Case{20, -30, -10}, Case{100, 50, 150}}) {
    Helper::saveCoin(c.balance);
    EXPECT_EQ(Helper::addCoin(c.delta), c.stored) << c.balance << " + " << c.delta;
    // Stored as it is; a negative balance, which spenders never leave, reads as 0.
    EXPECT_EQ(store().getIntegerForKey("coin", 0), c.stored);
    EXPECT_EQ(Helper::getSavedCoin(), std::max(c.stored, 0));
  }
}

TEST_F(SaveStoreTest, ALastVisitInTheFutureIsPulledBackToNow) {
  int64_t now = runtime->now();
  Helper::saveLastTimeInfo(now + 3600);
  EXPECT_EQ(Helper::getLastTimeInfo(), now);
  // Reading also repairs the save: the key held now + 3600 before the getter ran and holds now
  // after it.
  EXPECT_EQ(store().getIntegerForKey("s_last_time", 0), now);
  Helper::saveLastTimeInfo(now - 50);
  EXPECT_EQ(Helper::getLastTimeInfo(), now - 50);
  EXPECT_EQ(store().getIntegerForKey("s_last_time", 0), now - 50);
}

TEST_F(SaveStoreTest, TheNewAppNoticeCountsDownFromFour) {
  std::vector<std::pair<bool, int>> seen;
  for (int i = 0; i < 6; ++i) {
    bool show = Helper::checkNewInfoAndCountDown();
    // The default of -99 would appear in the pair if the call had stored nothing.
    seen.emplace_back(show, store().getIntegerForKey("popup_new_app", -99));
  }
  // The first call finds no key, shows the notice and stores 4. Later calls take one off without
  // showing, and the call that finds 0 shows it again and starts over at 4, so it appears on every
  // fifth call.
  EXPECT_EQ(seen, (std::vector<std::pair<bool, int>>{
                      {true, 4}, {false, 3}, {false, 2}, {false, 1}, {false, 0}, {true, 4}}));
}

TEST_F(SaveStoreTest, InterstitialsAreKeptThreeMinutesApart) {
  EXPECT_TRUE(Helper::canShowInterstitialAdByTime());
  Helper::interstitialAdShown();
  // One second short of the 180 that must pass; the next step reaches 180 exactly, which already
  // opens the gate.
  runtime->advance(179);
  EXPECT_FALSE(Helper::canShowInterstitialAdByTime());
  runtime->advance(1);
  EXPECT_TRUE(Helper::canShowInterstitialAdByTime());
  // A clock set back before the last one opens the gate.
  runtime->advance(-1000);
  EXPECT_TRUE(Helper::canShowInterstitialAdByTime());
}

TEST_F(SaveStoreTest, AFinishedMovieIsRewardedOnce) {
  EXPECT_FALSE(Helper::checkAndGiveMovieReward());
  EXPECT_TRUE(audio->calls().empty());
  // A last visit other than 0, so that the reward's reset of it can be seen below.
  Helper::saveLastTimeInfo(runtime->now());
  Helper::movieSucceeded();
  Helper::movieSucceeded();
  EXPECT_TRUE(Helper::checkAndGiveMovieReward());
  // The default of -1 tells a key written as 0 from one that is absent.
  EXPECT_EQ(store().getIntegerForKey("s_last_time", -1), 0);
  EXPECT_FALSE(Helper::getMovieSuccess());
  ASSERT_EQ(audio->calls().size(), 1u);
  EXPECT_EQ(audio->calls()[0].path, "ogg/child.ogg");
  EXPECT_FALSE(Helper::checkAndGiveMovieReward());
}

}  // namespace
