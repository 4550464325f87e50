// A new player's first session: the title, the opening lessons, and the
// whole guided tutorial through the field and the three perfume screens,
// then the first perfume developed with what the player earned.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "PlayerTest.h"
#include "services/SaveKeys.h"

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

namespace {

class Tutorial : public PlayerTest {
 protected:
  int step() { return player.savedInt(saved::kTutorial.name); }
  bool shows(const std::string& pattern) { return !player.shown("text", pattern).empty(); }
  int have(int chara) { return player.savedInt(saved::kHave.name(chara)); }

  void launchNewGame() {
    player.run(std::string("seed 7\n") + kMorningClock + "\nlaunch");
    ASSERT_TRUE(player.waitForScene("GameLayer"));
    // The main menu stands 90 above the bottom blank.
    std::vector<JsonValue> menu = player.find("name", "change_perfume");
    ASSERT_EQ(menu.size(), 1u);
    bottomBlank_ = static_cast<float>(menu[0]["y"].number()) - 90;
  }

  // The tutorial arrow shows with its centre at x and bobs up to 50 above y.
  void expectArrowAt(float x, float y) {
    std::vector<JsonValue> arrows = player.shown("frame", "arrow.png");
    ASSERT_EQ(arrows.size(), 1u) << "step " << step();
    EXPECT_FLOAT_EQ(Player::middleX(arrows[0]), x) << "step " << step();
    EXPECT_GE(Player::middleY(arrows[0]), y) << "step " << step();
    EXPECT_LE(Player::middleY(arrows[0]), y + 50) << "step " << step();
  }

  // A tap on something the tutorial does not allow yet opens this hint,
  // which closes without moving the tutorial on.
  void expectHint(const std::string& hint) {
    int before = step();
    std::string screen = player.scene();
    ASSERT_TRUE(player.waitForDialog()) << hint;
    EXPECT_TRUE(shows(hint)) << "step " << before;
    ASSERT_TRUE(player.closeDialog());
    EXPECT_EQ(step(), before);
    EXPECT_EQ(player.scene(), screen);
  }

  // Breaks one walking visitor and taps it again into a puff.
  void breakOneVisitor() {
    std::vector<Player::Slot> busy;
    for (int i = 0; i < 60; ++i) {
      busy = player.occupied();
      bool walking = false;
      for (const Player::Slot& s : busy)
        walking = walking || (s.look() == Player::Slot::Look::Walking && s.inField());
      if (walking) break;
      player.frames(5);
    }
    for (const Player::Slot& s : busy) {
      if (s.look() != Player::Slot::Look::Walking || !s.inField()) continue;
      player.tapAt(s.tapX(), s.tapY());
      break;
    }
    for (const Player::Slot& s : player.occupied()) {
      if (s.look() != Player::Slot::Look::Broken) continue;
      player.tapAt(s.tapX(), s.tapY());
      break;
    }
    int puffs = 0;
    for (const Player::Slot& s : player.occupied()) puffs += s.look() == Player::Slot::Look::Puff;
    ASSERT_EQ(puffs, 1);
  }

  // The cells of the perfume lists, perfume 1 first.
  std::vector<JsonValue> pictures() { return player.inReadingOrder("pic_button_m.png"); }
  void tapPicture(int food) {
    std::vector<JsonValue> cells = pictures();
    ASSERT_GE(cells.size(), static_cast<size_t>(food));
    player.tap(cells[food - 1]);
  }
  // The perfume detail's bottom buttons: 0 back, 1 the action.
  void tapDetailButton(int index) {
    std::vector<JsonValue> buttons = player.inReadingOrder("menu_1_2_button.png");
    ASSERT_EQ(buttons.size(), 2u);
    player.tap(buttons[index]);
  }
  void goTo(const std::string& menuItem, const std::string& screen) {
    ASSERT_TRUE(player.tapShown("name", menuItem));
    ASSERT_TRUE(player.waitForScene(screen));
    player.frames(20);
  }

  // Plays perfume `food` until `count` of monster `chara` are owned,
  // calling the visitors back with the rewarded movie whenever the field is
  // empty.
  void earnChildren(int food, int chara, int count) {
    if (player.savedInt(saved::kFood.name) != food) {
      ASSERT_NO_FATAL_FAILURE(goTo("change_perfume", "ChangeFoodLayer"));
      std::vector<JsonValue> setButtons = player.inReadingOrder("select_button.png");
      ASSERT_GE(setButtons.size(), static_cast<size_t>(food));
      player.tap(setButtons[food - 1]);
      ASSERT_TRUE(player.waitForScene("GameLayer"));
      ASSERT_EQ(player.savedInt(saved::kFood.name), food);
      // After the tutorial, leaving the selection offers an interstitial
      // while none has been shown for three minutes.
      if (player.saved(saved::kLastInterstitial.name).isNull()) {
        EXPECT_THAT(player.hostCalls(), Contains("showInterstitialAd"));
        player.run("host call interstitialAdShown");
        EXPECT_FALSE(player.saved(saved::kLastInterstitial.name).isNull());
      }
    }
    for (int field = 0;; ++field) {
      ASSERT_TRUE(player.clearField());
      if (have(chara) >= count) break;
      ASSERT_LT(field, 12) << "monster " << chara << " owned " << have(chara);
      ASSERT_NO_FATAL_FAILURE(watchTheMovie());
    }
  }

  // On an empty field the movie offer slides in; the watched movie calls
  // every monster at once once the big banner has had its ten seconds.
  void watchTheMovie() {
    ASSERT_TRUE(player.clearField());
    bool offered = false;
    for (int i = 0; i < 100 && !offered; ++i) {
      std::vector<JsonValue> offer = player.find("name", "movie_offer");
      ASSERT_EQ(offer.size(), 1u);
      offered = offer[0]["x"].number() == 400;
      if (!offered) player.frames(5);
    }
    ASSERT_TRUE(offered);
    ASSERT_TRUE(player.tapShown("name", "movie_button"));
    EXPECT_THAT(player.hostCalls(), Contains("showRewardAd"));
    player.run("host call finishMovieAd");
    player.frames(600);
    for (int i = 0; i < 40 && player.occupied().size() < 15; ++i) player.frames(10);
    ASSERT_EQ(player.occupied().size(), 15u);
  }

  float bottomBlank_ = 0;
};

TEST_F(Tutorial, AFirstLaunchGoesFromTheTitleToAFullFieldThroughTheOpeningLessons) {
  player.run(std::string("seed 11\n") + kMorningClock + "\nlaunch");
  EXPECT_EQ(player.scene(), "DefaultLayer");
  EXPECT_EQ(player.shown("frame", "default_image.png").size(), 1u);
  // The title sets up the new game: perfumes 1 and 2 developed, 1 on the field.
  EXPECT_EQ(player.savedInt(saved::kFoodLevel.name(1)), 1);
  EXPECT_EQ(player.savedInt(saved::kFoodLevel.name(2)), 1);
  EXPECT_TRUE(player.saved(saved::kFoodLevel.name(3)).isNull());
  EXPECT_EQ(player.savedInt(saved::kFood.name), 1);
  EXPECT_TRUE(player.saved(saved::kTutorial.name).isNull());
  ASSERT_TRUE(player.waitForScene("GameLayer"));

  // Step 0: the first lesson over an empty field, with no camera and no
  // mini menu until the tutorial ends.
  ASSERT_TRUE(player.waitForDialog());
  EXPECT_TRUE(shows("How to Play"));
  EXPECT_TRUE(shows("Welcome to Broody!*"));
  EXPECT_EQ(player.slots().size(), 15u);
  EXPECT_EQ(player.occupied().size(), 0u);
  EXPECT_TRUE(player.shown("name", "arrow").empty());
  EXPECT_TRUE(player.shown("name", "camera").empty());
  EXPECT_TRUE(player.find("name", "series").empty());
  EXPECT_THAT(player.textsUnder("coin_label"), ElementsAre("0"));
  EXPECT_TRUE(player.saved(saved::kTutorial.name).isNull());

  // Its OK moves the tutorial to 100 at once; the second lesson opens as
  // the first has gone and saves 200, and the field waits for it.
  ASSERT_TRUE(player.tapShown("text", "OK"));
  EXPECT_EQ(step(), 100);
  player.frames(11);
  EXPECT_EQ(step(), 200);
  ASSERT_TRUE(player.waitForDialog());
  EXPECT_TRUE(shows("Here come the visitors!*"));
  EXPECT_FALSE(shows("Welcome to Broody!*"));
  player.frames(60);
  EXPECT_EQ(player.occupied().size(), 0u);

  // Closing it calls the visitors: the new game's fifteen at once, all but
  // the last already on the field and the last walking in from a side.
  ASSERT_TRUE(player.closeDialog());
  player.frames(1);
  std::vector<Player::Slot> visitors = player.occupied();
  ASSERT_EQ(visitors.size(), 15u);
  int inside = 0;
  for (const Player::Slot& v : visitors) {
    EXPECT_EQ(v.look(), Player::Slot::Look::Walking);
    EXPECT_THAT(v.frame, testing::StartsWith("chara1_"));
    EXPECT_FLOAT_EQ(v.scale, 1);
    inside += v.inField();
  }
  EXPECT_EQ(inside, 14);
  for (int i = 0; i < 15; ++i) {
    EXPECT_EQ(player.savedInt(saved::kSlotStatus.name(i)), 1) << i;
    EXPECT_EQ(player.savedInt(saved::kSlotType.name(i)), 1) << i;
  }
  // The opening calls leave the spawn clock alone.
  EXPECT_TRUE(player.saved(saved::kLastTime.name).isNull());
  EXPECT_EQ(step(), 200);
  EXPECT_FALSE(player.dialogReady());
}

TEST_F(Tutorial, RunsFromANewGameToItsEndAndThePlayerDevelopsAPerfumeWithWhatTheyEarned) {
  ASSERT_NO_FATAL_FAILURE(launchNewGame());

  // 0 and 100: two lessons that only talk.
  ASSERT_TRUE(player.closeDialog());
  ASSERT_TRUE(player.waitForDialog());
  EXPECT_TRUE(shows("Here come the visitors!*"));
  ASSERT_TRUE(player.closeDialog());
  player.frames(1);
  ASSERT_EQ(player.occupied().size(), 15u);
  ASSERT_EQ(step(), 200);

  // 200: the first puff brings the lesson on coins and eggs.
  ASSERT_NO_FATAL_FAILURE(breakOneVisitor());
  EXPECT_EQ(step(), 300);
  EXPECT_EQ(player.savedInt(saved::kKill.name(1)), 1);
  ASSERT_TRUE(player.waitForDialog());
  EXPECT_TRUE(shows("Poof!*"));
  ASSERT_TRUE(player.closeDialog());
  // 300: the book is not open yet.
  ASSERT_TRUE(player.tapShown("name", "collection"));
  ASSERT_NO_FATAL_FAILURE(expectHint("First, clear every monster*"));

  // 300 and 400: the first puff to end leaves an egg, every other one a
  // coin, and nobody new comes until the field is clear.
  ASSERT_TRUE(player.clearField());
  EXPECT_EQ(step(), 500);
  EXPECT_EQ(player.savedInt(saved::kKill.name(1)), 15);
  EXPECT_EQ(have(1), 1);
  EXPECT_EQ(player.savedInt(saved::kCoin.name), 140);
  EXPECT_THAT(player.textsUnder("coin_label"), ElementsAre("140"));
  EXPECT_TRUE(player.saved(saved::kLastTime.name).isNull());
  // The empty field waits for the lesson, not for visitors.
  EXPECT_TRUE(player.shown("name", "please_wait").empty());
  ASSERT_TRUE(player.waitForDialog());
  EXPECT_TRUE(shows("Nicely done!*"));
  ASSERT_TRUE(player.closeDialog());
  ASSERT_NO_FATAL_FAILURE(expectArrowAt(70, bottomBlank_ + 170));
  ASSERT_TRUE(player.tapShown("name", "develop_perfume"));
  ASSERT_NO_FATAL_FAILURE(expectHint("Tap the Perfume button*"));

  // 500: perfume 2 is set through its detail in the perfume selection.
  ASSERT_NO_FATAL_FAILURE(goTo("change_perfume", "ChangeFoodLayer"));
  std::vector<JsonValue> cells = pictures();
  ASSERT_EQ(cells.size(), 8u);
  ASSERT_NO_FATAL_FAILURE(
      expectArrowAt(Player::middleX(cells[1]), Player::middleY(cells[1]) + 120));
  ASSERT_NO_FATAL_FAILURE(tapPicture(1));
  ASSERT_NO_FATAL_FAILURE(expectHint("Tap the picture of perfume No.2."));
  ASSERT_NO_FATAL_FAILURE(tapPicture(2));
  ASSERT_TRUE(player.waitForScene("FoodDetailLayer"));
  player.frames(20);
  EXPECT_TRUE(shows("Honey Drop"));
  EXPECT_TRUE(shows("Perfumes"));
  ASSERT_NO_FATAL_FAILURE(expectArrowAt(480, bottomBlank_ + 140));
  ASSERT_TRUE(player.tapShown("text", "Set"));
  ASSERT_TRUE(player.waitForScene("GameLayer"));
  EXPECT_EQ(step(), 600);
  EXPECT_EQ(player.savedInt(saved::kFood.name), 2);
  EXPECT_EQ(player.shown("frame", "food2.png").size(), 1u);

  // 600 and 700: two more lessons, then perfume 2's visitors.
  ASSERT_TRUE(player.waitForDialog());
  EXPECT_TRUE(shows("The new scent*"));
  ASSERT_TRUE(player.closeDialog());
  ASSERT_TRUE(player.waitForDialog());
  EXPECT_TRUE(shows("New visitors are coming!*"));
  EXPECT_EQ(step(), 800);
  ASSERT_TRUE(player.closeDialog());
  player.frames(1);
  std::vector<Player::Slot> visitors = player.occupied();
  ASSERT_EQ(visitors.size(), 15u);
  for (const Player::Slot& v : visitors) EXPECT_THAT(v.frame, testing::StartsWith("chara4_"));

  // 800 to 1000: the same lesson again, without a page.
  ASSERT_NO_FATAL_FAILURE(breakOneVisitor());
  EXPECT_EQ(step(), 900);
  EXPECT_FALSE(player.waitForDialog("OK", 12));
  ASSERT_TRUE(player.clearField());
  EXPECT_EQ(step(), 1100);
  EXPECT_EQ(have(4), 1);
  EXPECT_EQ(player.savedInt(saved::kCoin.name), 280);
  // Perfumes 1 and 2 can be levelled up, perfume 3 developed.
  EXPECT_THAT(player.textsUnder("develop_perfume"), Contains("3"));
  EXPECT_TRUE(player.shown("name", "please_wait").empty());
  ASSERT_TRUE(player.waitForDialog());
  EXPECT_TRUE(shows("You have coins now.*"));
  ASSERT_TRUE(player.closeDialog());
  ASSERT_NO_FATAL_FAILURE(expectArrowAt(200, bottomBlank_ + 170));

  // 1100: perfume 1 is levelled up from the development list.
  ASSERT_NO_FATAL_FAILURE(goTo("develop_perfume", "DevelopFoodLayer"));
  ASSERT_TRUE(player.waitForDialog());
  EXPECT_TRUE(shows("Tap perfume No.1 and level it up.*"));
  ASSERT_TRUE(player.closeDialog());
  cells = pictures();
  ASSERT_NO_FATAL_FAILURE(
      expectArrowAt(Player::middleX(cells[0]), Player::middleY(cells[0]) + 120));
  ASSERT_NO_FATAL_FAILURE(tapPicture(2));
  ASSERT_NO_FATAL_FAILURE(expectHint("Tap perfume No.1."));
  ASSERT_NO_FATAL_FAILURE(tapPicture(1));
  ASSERT_TRUE(player.waitForScene("FoodDetailLayer"));
  player.frames(20);
  EXPECT_TRUE(shows("Sweet Clover"));
  EXPECT_TRUE(shows("Lv.1"));
  EXPECT_TRUE(shows("50"));
  ASSERT_NO_FATAL_FAILURE(expectArrowAt(480, bottomBlank_ + 140));
  ASSERT_NO_FATAL_FAILURE(tapDetailButton(1));
  EXPECT_EQ(step(), 1200);
  EXPECT_EQ(player.savedInt(saved::kFoodLevel.name(1)), 2);
  EXPECT_EQ(player.savedInt(saved::kCoin.name), 230);
  ASSERT_TRUE(player.waitForDialog());
  EXPECT_TRUE(shows("Level up!*"));
  // Its OK builds the screen again.
  ASSERT_TRUE(player.closeDialog());
  player.frames(20);
  EXPECT_TRUE(shows("Lv.2"));
  EXPECT_TRUE(shows("300"));

  // 1200: the way on is back to the list.
  ASSERT_NO_FATAL_FAILURE(expectArrowAt(160, bottomBlank_ + 140));
  ASSERT_NO_FATAL_FAILURE(tapDetailButton(1));
  ASSERT_NO_FATAL_FAILURE(expectHint("Tap the Back button."));
  EXPECT_EQ(player.savedInt(saved::kFoodLevel.name(1)), 2);
  ASSERT_NO_FATAL_FAILURE(tapDetailButton(0));
  EXPECT_EQ(step(), 1300);
  ASSERT_TRUE(player.waitForScene("DevelopFoodLayer"));

  // 1300: perfume 3 is developed with the two children and 100 coins.
  ASSERT_TRUE(player.waitForDialog());
  EXPECT_TRUE(shows("Now let's make a brand-new perfume.*"));
  ASSERT_TRUE(player.closeDialog());
  cells = pictures();
  ASSERT_NO_FATAL_FAILURE(
      expectArrowAt(Player::middleX(cells[2]), Player::middleY(cells[2]) + 120));
  ASSERT_NO_FATAL_FAILURE(tapPicture(3));
  ASSERT_TRUE(player.waitForScene("FoodDetailLayer"));
  player.frames(20);
  EXPECT_EQ(player.shown("text", "Need:1").size(), 2u);
  EXPECT_EQ(player.shown("text", "Have:1").size(), 2u);
  EXPECT_TRUE(shows("100"));
  ASSERT_NO_FATAL_FAILURE(expectArrowAt(480, bottomBlank_ + 140));
  ASSERT_NO_FATAL_FAILURE(tapDetailButton(1));
  // The monsters' icons fly to the perfume before it is ready.
  EXPECT_EQ(step(), 1300);
  EXPECT_TRUE(player.saved(saved::kFoodLevel.name(3)).isNull());
  ASSERT_TRUE(player.waitForDialog("OK", 60));
  EXPECT_TRUE(shows("A new perfume is ready!*"));
  EXPECT_EQ(step(), 1330);
  EXPECT_EQ(player.savedInt(saved::kFoodLevel.name(3)), 1);
  EXPECT_EQ(player.savedInt(saved::kCoin.name), 130);
  EXPECT_EQ(have(1), 0);
  EXPECT_EQ(have(4), 0);
  ASSERT_TRUE(player.closeDialog());
  player.frames(20);
  EXPECT_TRUE(shows("Lemon Breeze"));

  // 1330: it is set through its picture; the way back is closed.
  std::vector<JsonValue> frame = player.shown("frame", "food_big_frame.png");
  ASSERT_EQ(frame.size(), 1u);
  ASSERT_NO_FATAL_FAILURE(expectArrowAt(320, Player::middleY(frame[0]) + 104));
  ASSERT_TRUE(player.tapShown("text", "Back"));
  ASSERT_NO_FATAL_FAILURE(expectHint("Tap the perfume picture*"));
  player.tap(frame[0]);
  ASSERT_TRUE(player.closeDialog("Yes"));
  ASSERT_TRUE(player.waitForDialog());
  EXPECT_TRUE(shows("The perfume is set.*"));
  EXPECT_EQ(player.savedInt(saved::kFood.name), 3);
  ASSERT_TRUE(player.closeDialog());
  ASSERT_TRUE(player.waitForScene("GameLayer"));

  // 1330 to 1390: five closing pages; only the last is saved, and it opens
  // a fresh field with the full menus.
  for (const char* page : {"A new perfume!*", "Eggs hatch*", "Some monsters only visit*",
                           "Monsters keep visiting*", "That's all!*"}) {
    ASSERT_TRUE(player.waitForDialog()) << page;
    EXPECT_TRUE(shows(page));
    EXPECT_EQ(step(), 1330) << page;
    ASSERT_TRUE(player.closeDialog()) << page;
  }
  EXPECT_EQ(step(), 1500);
  // Until now no interstitial and no big banner were offered.
  std::vector<std::string> calls = player.hostCalls();
  EXPECT_THAT(calls, Not(Contains("showInterstitialAd")));
  EXPECT_THAT(calls, Not(Contains("showBigBannerAd")));
  for (int i = 0; i < 40 && player.find("name", "camera").empty(); ++i) player.frames(1);
  EXPECT_EQ(player.scene(), "GameLayer");
  EXPECT_EQ(player.shown("name", "camera").size(), 1u);
  EXPECT_EQ(player.shown("name", "series").size(), 1u);
  EXPECT_EQ(player.shown("name", "mini_share").size(), 1u);
  // No new app is announced.
  EXPECT_TRUE(player.shown("name", "recommend").empty());
  EXPECT_TRUE(player.shown("name", "arrow").empty());
  EXPECT_FALSE(player.dialogReady());

  // Then the player earns what perfume 4 takes: five each of monsters 7, 1
  // and 4 (from perfumes 3, 1 and 2) and 100 coins.
  player.run("host answer canShowRewardAd true");
  ASSERT_NO_FATAL_FAILURE(earnChildren(3, 7, 5));
  ASSERT_NO_FATAL_FAILURE(earnChildren(1, 1, 5));
  ASSERT_NO_FATAL_FAILURE(earnChildren(2, 4, 5));
  int coins = player.savedInt(saved::kCoin.name), had1 = have(1), had4 = have(4), had7 = have(7);
  ASSERT_GE(coins, 100);

  ASSERT_NO_FATAL_FAILURE(goTo("develop_perfume", "DevelopFoodLayer"));
  ASSERT_NO_FATAL_FAILURE(tapPicture(4));
  ASSERT_TRUE(player.waitForScene("FoodDetailLayer"));
  player.frames(20);
  EXPECT_EQ(player.shown("text", "Need:5").size(), 3u);
  for (int had : {had1, had4, had7})
    EXPECT_FALSE(player.shown("text", "Have:" + std::to_string(had)).empty()) << had;
  ASSERT_NO_FATAL_FAILURE(tapDetailButton(1));
  ASSERT_TRUE(player.waitForDialog("OK", 60));
  EXPECT_TRUE(shows("A new perfume is ready!*"));
  EXPECT_EQ(player.savedInt(saved::kFoodLevel.name(4)), 1);
  EXPECT_EQ(player.savedInt(saved::kCoin.name), coins - 100);
  EXPECT_EQ(have(1), had1 - 5);
  EXPECT_EQ(have(4), had4 - 5);
  EXPECT_EQ(have(7), had7 - 5);
  EXPECT_EQ(step(), 1500);

  // Set on the field, it calls its own monsters.
  ASSERT_TRUE(player.closeDialog());
  player.frames(20);
  EXPECT_TRUE(shows("Rose Petal"));
  ASSERT_TRUE(player.tapShown("frame", "food_big_frame.png"));
  ASSERT_TRUE(player.closeDialog("Yes"));
  ASSERT_TRUE(player.closeDialog());
  ASSERT_TRUE(player.waitForScene("GameLayer"));
  EXPECT_EQ(player.savedInt(saved::kFood.name), 4);
  ASSERT_NO_FATAL_FAILURE(watchTheMovie());
  for (const Player::Slot& v : player.occupied())
    EXPECT_THAT(v.frame, testing::StartsWith("chara10_"));
}

TEST_F(Tutorial, ClosingPagesReadBeforeARestartAreReadAgainFromTheFirst) {
  std::string save = (std::filesystem::temp_directory_path() /
                      ("broody-closing-pages-" + std::to_string(getpid()) + ".db"))
                         .string();
  std::filesystem::remove(save);
  player.run("save " + save + "\n" + kMorningClock + "\nsave set tutorial int 1330\nlaunch");
  ASSERT_TRUE(player.waitForScene("GameLayer"));
  ASSERT_TRUE(player.waitForDialog());
  EXPECT_TRUE(shows("A new perfume!*"));
  ASSERT_TRUE(player.closeDialog());
  ASSERT_TRUE(player.waitForDialog());
  EXPECT_TRUE(shows("Eggs hatch*"));
  ASSERT_TRUE(player.closeDialog());
  ASSERT_TRUE(player.waitForDialog());
  EXPECT_TRUE(shows("Some monsters only visit*"));
  EXPECT_EQ(step(), 1330);

  // The app is closed on the third page and started again.
  ASSERT_EQ(session_.finish(), 0) << session_.err();
  BroodySession again({"TZ=UTC"});
  Player replay(again);
  replay.run("save " + save + "\n" + kMorningClock + "\nlaunch");
  ASSERT_TRUE(replay.waitForScene("GameLayer"));
  ASSERT_TRUE(replay.waitForDialog());
  EXPECT_FALSE(replay.shown("text", "A new perfume!*").empty());
  for (int page = 0; page < 5; ++page) ASSERT_TRUE(replay.closeDialog()) << page;
  EXPECT_EQ(replay.savedInt(saved::kTutorial.name), 1500);
  EXPECT_EQ(again.finish(), 0) << again.err();
  std::filesystem::remove(save);
}

}  // namespace
