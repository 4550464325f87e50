// Sessions on the field after the tutorial: taps from a visitor to a coin
// or a child, time away, the exit dialog and the trips to the background.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "PlayerTest.h"
#include "services/SaveKeys.h"

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

namespace {

// A finished tutorial, so the field opens straight into play.
const std::string kFinished = "save set tutorial int 1500\n";

// The saved state of slot 0, and a spawn clock that holds visitors off for
// ten seconds from the morning clock: the field opens with this one thing on
// it.
std::string oneSlot(int status, int chara, int size) {
  return "clock 2024-05-01T09:00:00\n" + kFinished + "save set s_last_time int 1714554000\n" +
         "save set s_status_0 int " + std::to_string(status) + "\n" + "save set s_type_0 int " +
         std::to_string(chara) + "\n" + "save set s_big_0 int " + std::to_string(size) + "\n";
}

class Field : public PlayerTest {
 protected:
  void launch(const std::string& setup, int seed = 3) {
    player.run("seed " + std::to_string(seed) + "\n" + kMorningClock + "\n" + setup + "launch");
    ASSERT_TRUE(player.waitForScene("GameLayer"));
  }

  // The slot whose status is saved as `status`, -1 when none or several.
  int slotSavedAs(int status) {
    int found = -1;
    for (int i = 0; i < 15; ++i) {
      if (player.savedInt(saved::kSlotStatus.name(i)) != status) continue;
      if (found >= 0) return -1;
      found = i;
    }
    return found;
  }

  // The only occupied slot with this look.
  bool onlyOne(Player::Slot::Look look, Player::Slot& out) {
    int n = 0;
    for (const Player::Slot& s : player.occupied()) {
      if (s.look() != look) continue;
      out = s;
      ++n;
    }
    return n == 1;
  }

  bool dialogOnTop() { return !player.find("tag", "20000").empty(); }
};

// No other visitor's hit box reaches into this one's, with room for a few
// frames of walking.
bool standsAlone(const Player::Slot& me, const std::vector<Player::Slot>& all) {
  for (const Player::Slot& other : all) {
    if (other.x == me.x && other.y == me.y) continue;
    if (std::fabs(other.x - me.x) < 140 && std::fabs(other.y - me.y) < 220) return false;
  }
  return true;
}

TEST_F(Field, ATapBreaksAVisitorASecondTapLeavesACoinAndTheCoinFliesIntoTheCounter) {
  ASSERT_NO_FATAL_FAILURE(launch(kFinished));
  // A new game's field fills at once; the player picks a visitor on its own.
  Player::Slot target;
  bool found = false;
  for (int look = 0; look < 20 && !found; ++look) {
    std::vector<Player::Slot> all = player.occupied();
    for (const Player::Slot& s : all) {
      if (s.look() != Player::Slot::Look::Walking || !s.inField() || !standsAlone(s, all)) continue;
      target = s;
      found = true;
      break;
    }
    if (!found) player.frames(30);
  }
  ASSERT_TRUE(found);
  player.audioCalls();

  // The first tap breaks it where it stands.
  player.tapAt(target.tapX(), target.tapY());
  Player::Slot broken;
  ASSERT_TRUE(onlyOne(Player::Slot::Look::Broken, broken));
  EXPECT_EQ(broken.x, target.x);
  EXPECT_EQ(broken.y, target.y);
  EXPECT_EQ(broken.frame, "chara1_broken.png");
  EXPECT_THAT(player.audioCalls(), ElementsAre("play ogg/attack.ogg"));
  int slot = slotSavedAs(2);
  ASSERT_GE(slot, 0);
  std::string status = saved::kSlotStatus.name(slot);

  // The second turns it into a puff and counts the break.
  player.tapAt(broken.tapX(), broken.tapY());
  Player::Slot puff;
  ASSERT_TRUE(onlyOne(Player::Slot::Look::Puff, puff));
  EXPECT_EQ(player.savedInt(status), 3);
  EXPECT_EQ(player.savedInt(saved::kKill.name(1)), 1);
  EXPECT_THAT(player.audioCalls(), ElementsAre("play ogg/broken.ogg"));

  // 31 frames later the puff has left a coin of the visitor's rank.
  player.frames(29);
  EXPECT_EQ(player.savedInt(status), 3);
  player.frames(2);
  EXPECT_EQ(player.savedInt(status), 4);
  Player::Slot coin;
  ASSERT_TRUE(onlyOne(Player::Slot::Look::Coin, coin));
  EXPECT_THAT(coin.frame, StartsWith("coin1_"));
  EXPECT_EQ(coin.x, target.x);

  // A tapped coin flies to the counter, which then shows it.
  player.tapAt(coin.tapX(), coin.tapY());
  EXPECT_EQ(player.savedInt(status), 10);
  EXPECT_THAT(player.textsUnder("coin_label"), ElementsAre("0"));
  for (int i = 0; i < 60 && player.savedInt(status) != 0; ++i) player.frames(1);
  EXPECT_EQ(player.savedInt(status), 0);
  EXPECT_THAT(player.textsUnder("coin_label"), ElementsAre("10"));
  EXPECT_EQ(player.savedInt(saved::kCoin.name), 10);
  EXPECT_THAT(player.audioCalls(), Contains("play ogg/coin.ogg"));
  EXPECT_EQ(player.occupied().size(), 14u);
}

// Coins saved on the field come back as coins of their rank, worth 10, 50 or
// 100 per size unit; the counter stops at 99,999,999.
TEST(FieldCoins, ACoinIsWorthItsRankTimesItsSizeAndTheCounterHasACeiling) {
  const struct {
    int chara, size, before;
    const char* frame;
    int after;
    const char* label;
  } cases[] = {
      {1, 1, 0, "coin1_", 10, "10"},
      {2, 1, 0, "coin2_", 50, "50"},
      {3, 2, 0, "coin3_", 200, "200"},
      {6, 3, 1000, "coin3_", 1300, "1,300"},
      {5, 2, 99999950, "coin2_", 99999999, "99,999,999"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("monster " + std::to_string(c.chara) + " size " + std::to_string(c.size));
    BroodySession session({"TZ=UTC"});
    Player player(session);
    player.run(oneSlot(4, c.chara, c.size) + "save set coin int " + std::to_string(c.before) +
               "\nlaunch");
    ASSERT_TRUE(player.waitForScene("GameLayer"));
    std::vector<Player::Slot> things = player.occupied();
    ASSERT_EQ(things.size(), 1u);
    EXPECT_EQ(things[0].look(), Player::Slot::Look::Coin);
    EXPECT_THAT(things[0].frame, StartsWith(c.frame));
    EXPECT_FLOAT_EQ(things[0].scale, static_cast<float>(c.size));
    player.tapAt(things[0].tapX(), things[0].tapY());
    for (int i = 0; i < 60 && !player.occupied().empty(); ++i) player.frames(1);
    EXPECT_EQ(player.savedInt(saved::kCoin.name), c.after);
    EXPECT_THAT(player.textsUnder("coin_label"), ElementsAre(c.label));
    EXPECT_EQ(player.savedInt(saved::kSlotStatus.name(0)), 0);
    EXPECT_EQ(session.finish(), 0) << session.err();
  }
}

TEST_F(Field, AnEggCracksHatchesAndItsChildFliesToTheBookAsOwnedMonsters) {
  ASSERT_NO_FATAL_FAILURE(launch(oneSlot(5, 4, 3)));
  Player::Slot egg;
  ASSERT_TRUE(onlyOne(Player::Slot::Look::Egg, egg));
  EXPECT_THAT(egg.frame, StartsWith("egg1_"));
  EXPECT_FLOAT_EQ(egg.scale, 3);
  player.audioCalls();

  player.tapAt(egg.tapX(), egg.tapY());
  Player::Slot cracked;
  ASSERT_TRUE(onlyOne(Player::Slot::Look::BrokenEgg, cracked));
  EXPECT_EQ(cracked.frame, "egg1_broken.png");
  EXPECT_THAT(player.audioCalls(), ElementsAre("play ogg/attack.ogg"));
  player.tapAt(cracked.tapX(), cracked.tapY());
  EXPECT_EQ(player.savedInt(saved::kSlotStatus.name(0)), 7);
  EXPECT_THAT(player.audioCalls(), ElementsAre("play ogg/broken.ogg"));

  // The child shows at half the sprite's size on its size-3 shadow.
  player.frames(31);
  Player::Slot child;
  ASSERT_TRUE(onlyOne(Player::Slot::Look::Child, child));
  EXPECT_EQ(child.frame, "chara4_3.png");
  EXPECT_FLOAT_EQ(child.charaScale, 0.5f);
  EXPECT_EQ(player.savedInt(saved::kSlotStatus.name(0)), 8);
  // Eggs are not breaks.
  EXPECT_TRUE(player.saved(saved::kKill.name(4)).isNull());

  player.tapAt(child.tapX(), child.tapY());
  EXPECT_EQ(player.savedInt(saved::kSlotStatus.name(0)), 9);
  for (int i = 0; i < 60 && !player.occupied().empty(); ++i) player.frames(1);
  EXPECT_EQ(player.savedInt(saved::kSlotStatus.name(0)), 0);
  EXPECT_EQ(player.savedInt(saved::kHave.name(4)), 3);
  EXPECT_EQ(player.savedInt(saved::kCoin.name), 0);
  EXPECT_THAT(player.audioCalls(), Contains("play ogg/child.ogg"));
}

TEST_F(Field, AnHourAwayFillsTheClearedFieldWithTheVisitorsThatCameMeanwhile) {
  ASSERT_NO_FATAL_FAILURE(launch(kFinished));
  ASSERT_TRUE(player.clearField());
  player.frames(60);
  ASSERT_EQ(player.occupied().size(), 0u);
  player.hostCalls();
  player.audioCalls();

  player.run("background");
  EXPECT_THAT(player.hostCalls(),
              ElementsAre("unscheduleAllLocalNotification", "scheduleLocalNotification",
                          "scheduleLocalNotification", "scheduleLocalNotification"));
  EXPECT_THAT(player.audioCalls(), ElementsAre("pause_all"));
  player.run("wait 3600\nforeground");
  // The resume dialog takes the screen for the rectangle ad, and holds the
  // field and the sound until it is closed.
  std::vector<std::string> calls = player.hostCalls();
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(calls[0], "unscheduleAllLocalNotification");
  EXPECT_EQ(calls[1], "existPopupAd");
  EXPECT_THAT(calls, Contains("showRectangleAd"));
  EXPECT_THAT(calls, Contains("hideFooterAd"));
  EXPECT_EQ(calls.back(), "getRemoteConfig");
  player.frames(60);
  ASSERT_TRUE(dialogOnTop());
  EXPECT_EQ(player.occupied().size(), 0u);
  EXPECT_THAT(player.audioCalls(), Not(Contains("resume_all")));
  ASSERT_TRUE(player.closeDialog("Resume"));
  EXPECT_FALSE(dialogOnTop());
  EXPECT_THAT(player.audioCalls(), Contains("resume_all"));

  // Fifteen visitors came while the app was away: all but the last are
  // already on the field, and the last walks in.
  std::vector<Player::Slot> visitors = player.occupied();
  ASSERT_EQ(visitors.size(), 15u);
  int inside = 0;
  for (const Player::Slot& v : visitors) {
    EXPECT_EQ(v.look(), Player::Slot::Look::Walking);
    inside += v.inField();
  }
  EXPECT_EQ(inside, 14);
  int lastCall = player.savedInt(saved::kLastTime.name);
  EXPECT_GE(lastCall, kMorning + 3600);
  EXPECT_LT(lastCall, kMorning + 3600 + 60);
}

TEST_F(Field, ThirtyFiveSecondsAwayBringThreeVisitorsTwoOfThemAlreadyIn) {
  // The spawn clock starts at launch and the field is empty.
  ASSERT_NO_FATAL_FAILURE(launch(oneSlot(0, 1, 1)));
  ASSERT_EQ(player.occupied().size(), 0u);
  // 40 frames of title and fade, then 34 seconds away: 35 seconds in all.
  player.run("background\nwait 34\nforeground");
  ASSERT_TRUE(player.closeDialog("Resume"));
  player.frames(2);
  std::vector<Player::Slot> visitors = player.occupied();
  ASSERT_EQ(visitors.size(), 3u);
  int inside = 0;
  for (const Player::Slot& v : visitors) inside += v.inField();
  EXPECT_EQ(inside, 2);
}

TEST_F(Field, TheBackKeyOpensTheExitDialogWhoseQuitEndsTheAppAndWhoseBackPlaysOn) {
  ASSERT_NO_FATAL_FAILURE(launch(kFinished));
  player.frames(30);
  player.hostCalls();
  player.audioCalls();

  player.run("key back");
  ASSERT_TRUE(dialogOnTop());
  EXPECT_TRUE(player.dialogReady("Quit game"));
  EXPECT_TRUE(player.dialogReady("Back"));
  EXPECT_THAT(player.audioCalls(), ElementsAre("pause_all"));
  std::vector<std::string> calls = player.hostCalls();
  EXPECT_THAT(calls, Contains("showRectangleAd"));
  EXPECT_THAT(calls, Contains("hideFooterAd"));
  EXPECT_THAT(calls, Contains("hideBigBannerAd"));

  // The field stands still under it, and a second back key adds nothing.
  std::vector<Player::Slot> before = player.occupied();
  player.run("key back");
  player.frames(30);
  std::vector<Player::Slot> after = player.occupied();
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i].x, before[i].x);
    EXPECT_EQ(after[i].y, before[i].y);
  }
  EXPECT_EQ(player.find("tag", "20000").size(), 1u);
  player.hostCalls();

  // "Quit" asks the host to end the app.
  ASSERT_TRUE(player.tapShown("text", "Quit game"));
  EXPECT_THAT(player.hostCalls(), Contains("exitApp"));
  EXPECT_THAT(player.audioCalls(), ElementsAre("play ogg/button.ogg"));

  // "Back" takes the dialog away and plays on.
  ASSERT_TRUE(player.tapShown("text", "Back"));
  EXPECT_FALSE(dialogOnTop());
  calls = player.hostCalls();
  ASSERT_GE(calls.size(), 4u);
  EXPECT_THAT(std::vector<std::string>(calls.begin(), calls.begin() + 4),
              ElementsAre("hideRectangleAd", "showFooterAd", "loadRectangleAd", "getRemoteConfig"));
  EXPECT_THAT(calls, Not(Contains("exitApp")));
  EXPECT_THAT(player.audioCalls(), ElementsAre("play ogg/button.ogg", "resume_all"));
  player.frames(30);
  std::vector<Player::Slot> moving = player.occupied();
  bool moved = false;
  for (size_t i = 0; i < moving.size() && i < after.size(); ++i)
    moved = moved || moving[i].x != after[i].x || moving[i].y != after[i].y;
  EXPECT_TRUE(moved);
}

TEST_F(Field, AMinuteWithoutATouchBringsTheResumeDialog) {
  ASSERT_NO_FATAL_FAILURE(launch(kFinished));
  // A touch now and then, here on the sky, keeps it away.
  for (int i = 0; i < 4; ++i) {
    player.frames(3000);
    player.tapAt(320, 900);
  }
  EXPECT_FALSE(dialogOnTop());
  player.audioCalls();
  player.frames(3590);
  EXPECT_FALSE(dialogOnTop());
  player.frames(20);
  ASSERT_TRUE(dialogOnTop());
  EXPECT_TRUE(player.dialogReady("Resume"));
  EXPECT_THAT(player.audioCalls(), ElementsAre("pause_all"));
  // It waits for the player and never doubles.
  player.frames(7200);
  EXPECT_EQ(player.find("tag", "20000").size(), 1u);
  ASSERT_TRUE(player.closeDialog("Resume"));
  EXPECT_FALSE(dialogOnTop());
}

// Coming back from the background: the field and the perfume screens show the
// resume dialog and keep the sound paused until it is closed; with a pop-up
// ad on screen, and on the title, the sound simply resumes.
TEST(Foreground, TheResumeDialogComesBackOnlyWhereTheGameWasInterrupted) {
  const struct {
    const char* name;
    std::string setup;
    std::string before;  // lines run between launch and the background
    const char* scene;
    bool dialog;
  } cases[] = {
      {"field", kFinished, "frames 60", "GameLayer", true},
      {"field under a pop-up ad", kFinished + "host answer existPopupAd true\n", "frames 60",
       "GameLayer", false},
      {"title", kFinished, "", "DefaultLayer", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BroodySession session({"TZ=UTC"});
    Player player(session);
    player.run("seed 5\n" + c.setup + "launch\n" + c.before);
    ASSERT_EQ(player.scene(), c.scene);
    player.audioCalls();
    player.run("background\nwait 600\nforeground");
    EXPECT_EQ(!player.find("tag", "20000").empty(), c.dialog);
    std::vector<std::string> sound = player.audioCalls();
    ASSERT_FALSE(sound.empty());
    EXPECT_EQ(sound.front(), "pause_all");
    EXPECT_EQ(std::count(sound.begin(), sound.end(), "resume_all"), c.dialog ? 0 : 1);
    if (c.dialog) {
      ASSERT_TRUE(player.closeDialog("Resume"));
      EXPECT_THAT(player.audioCalls(), Contains("resume_all"));
    }
    // Wherever it came back, the game goes on to the field without a dialog.
    ASSERT_TRUE(player.waitForScene("GameLayer"));
    player.frames(30);
    EXPECT_TRUE(player.find("tag", "20000").empty());
    EXPECT_EQ(session.finish(), 0) << session.err();
  }
}

}  // namespace
