// The field's frame: taps, walks, rests, flights, counts, the calling of
// visitors, the empty field's curtain and banner, and the sky.
#include <set>
#include <string>

#include "FieldTestBase.h"

namespace {

// Plays the built field scene frame by frame and checks outcomes on the sprites and in the saved
// values. A test saves slots, coins, perfume and last visit first, then calls build(), and only
// afterwards places visitors with put() or edits a live slot; tap() and frame() move the game on.
// Statuses are plain numbers: 0 empty, 1 walking, 2 broken, 3 puff, 4 coin, 5 egg, 6 cracked, 7
// hatching, 8 child, 9 child flying, 10 coin flying. Looped cases share one store, so each must
// set again what it relies on.
class FieldLoopTest : public FieldTestBase {
 protected:
  // One visitor in slot 0 standing at (x, 400) in the given state.
  void oneVisitor(float x, int chara = 1, int status = 1, int size = 1) {
    saveSlot(0, chara, status, size);
    build();
    put(0, x, 400);
  }
  // Frames until slot i is empty, at most n.
  void untilEmpty(int i, int n = 300) {
    // Giving up after n frames is silent, so the caller's own checks must show whether the slot
    // emptied.
    for (int f = 0; f < n && field()->getSlot(i)->isVisible(); ++f) frame();
  }
  // An x such as 620 is neither inside nor outside, so a visitor there would be missing from both
  // counts.
  bool inside(int i) const {
    float x = field()->getSlot(i)->getPositionX();
    return x >= 60 && x <= 579;
  }
  bool outside(int i) const {
    float x = field()->getSlot(i)->getPositionX();
    return x >= 700 || x <= -60;
  }
};

struct Hit {
  float shadowX;
  engine::Vec2 touch;  // relative to the shadow's position
  bool breaks;
};

// A visitor can be hit while its shadow's x is 59 to 581. At size 1 the rectangle reaches 64 to
// either side and 200 up, borders included: (64, 200) breaks it, (-65, 50) misses.
TEST_F(FieldLoopTest, TheHitRectangleAndTheFieldsEdges) {
  const Hit cases[] = {
      {58, {0, 50}, false},    {582, {0, 50}, false}, {59, {0, 50}, true},
      {581, {0, 50}, true},    {300, {-64, 0}, true}, {300, {64, 200}, true},
      {300, {-65, 50}, false}, {300, {0, -1}, false}, {300, {0, 201}, false},
  };
  for (const Hit& c : cases) {
    oneVisitor(c.shadowX);
    tap({c.shadowX + c.touch.x, 400 + c.touch.y});
    EXPECT_EQ(chara(0)->getStatus(), c.breaks ? 2 : 1)
        << "shadow at " << c.shadowX << ", touch " << c.touch.x << "," << c.touch.y;
    EXPECT_EQ(Helper::getStatusInfo(0), c.breaks ? 2 : 1);
  }
}

TEST_F(FieldLoopTest, TheHitRectangleGrowsWithTheVisitorsSize) {
  // Size 2 doubles both reaches, 64 to 128 and 200 to 400, so this tap lands exactly on the upper
  // right corner.
  oneVisitor(300, 1, 1, 2);
  tap({300 + 128, 400 + 400});
  EXPECT_EQ(chara(0)->getStatus(), 2);
}

TEST_F(FieldLoopTest, OnlyTheLowestSlotUnderTheFingerTakesTheTap) {
  saveSlot(0, 1, 1);
  saveSlot(1, 4, 1);
  build();
  put(0, 300, 400);
  put(1, 300, 400);
  tap({300, 450});
  EXPECT_EQ(chara(0)->getStatus(), 2);
  EXPECT_EQ(chara(1)->getStatus(), 1);
  EXPECT_EQ(plays("attack"), 1);
}

// The puff in slot 0 doesn't change when tapped, yet it swallows the touch, so the walker at the
// same spot in slot 1 stays whole.
TEST_F(FieldLoopTest, APuffUsesUpTheTouch) {
  saveSlot(0, 1, 3);
  saveSlot(1, 4, 1);
  build();
  put(0, 300, 400);
  put(1, 300, 400);
  tap({300, 450});
  EXPECT_EQ(chara(0)->getStatus(), 3);
  EXPECT_EQ(chara(1)->getStatus(), 1);
}

TEST_F(FieldLoopTest, OneTapAtATimeWalksAVisitorDownTheCoinPath) {
  oneVisitor(300, 2);
  tap({300, 450});
  EXPECT_EQ(chara(0)->getStatus(), 2);
  EXPECT_EQ(Helper::getKill(2), 0);
  tap({300, 450});
  EXPECT_EQ(chara(0)->getStatus(), 3);
  // The kill counts when the broken visitor turns into a puff, not at the first blow.
  EXPECT_EQ(Helper::getKill(2), 1);
  EXPECT_EQ(plays("broken"), 1);
  // Puffs ignore taps; after 31 frames a coin or an egg lies there.
  tap({300, 450});
  EXPECT_EQ(chara(0)->getStatus(), 3);
  frame(31);
  int status = chara(0)->getStatus();
  // A random draw decides between coin and egg, so either is accepted.
  ASSERT_TRUE(status == 4 || status == 5) << status;
  EXPECT_EQ(Helper::getStatusInfo(0), status);
}

TEST_F(FieldLoopTest, AnEggHatchesAChildThatFliesToTheCollection) {
  oneVisitor(300, 8, 5, 3);  // a size-3 egg of monster 8
  Helper::saveHave(8, 1);
  tap({300, 450});
  EXPECT_EQ(chara(0)->getStatus(), 6);
  EXPECT_EQ(chara(0)->getSpriteFrame()->name, "egg2_broken.png");
  tap({300, 450});
  EXPECT_EQ(chara(0)->getStatus(), 7);
  frame(32);
  EXPECT_EQ(chara(0)->getStatus(), 8);
  EXPECT_EQ(chara(0)->getSpriteFrame()->name, "chara8_3.png");
  EXPECT_FLOAT_EQ(chara(0)->getScale(), 0.5f);
  tap({300, 450});
  EXPECT_EQ(chara(0)->getStatus(), 9);
  untilEmpty(0);
  // A child adds its size to the collection: 1 already there plus 3 makes 4.
  EXPECT_EQ(Helper::getHave(8), 4);
  EXPECT_EQ(Helper::getStatusInfo(0), 0);
  // It ends over the "collection" button.
  engine::Vec2 end = field()->getSlot(0)->getPosition();
  EXPECT_NEAR(end.x, 320, 30);
  EXPECT_NEAR(end.y, 90, 30);
}

struct CoinCase {
  int chara;  // its rank decides the coin
  int size;
  int coins;
};

// Ranks 1, 2 and 3 are worth 10, 50 and 100, so monster 5, of rank 2, gives 150 at size 3.
TEST_F(FieldLoopTest, ACoinIsWorthItsRankTimesItsSize) {
  for (CoinCase c : {CoinCase{1, 1, 10}, CoinCase{2, 1, 50}, CoinCase{3, 1, 100},
                     CoinCase{3, 2, 200}, CoinCase{5, 3, 150}}) {
    Helper::saveCoin(1000);
    oneVisitor(300, c.chara, 4, c.size);
    tap({300, 450});
    EXPECT_EQ(chara(0)->getStatus(), 10);
    untilEmpty(0);
    EXPECT_EQ(Helper::getSavedCoin(), 1000 + c.coins) << c.chara << " x" << c.size;
    EXPECT_EQ(static_cast<engine::Label*>(named("coin_label"))->getString(),
              Helper::addConma(1000 + c.coins));
  }
}

// The status picks the count under test: one tap turns a broken visitor (2) into a kill, and sends
// a child (8) or a coin (4) flying to its counter.
struct CapCase {
  const char* what;
  int status;
  int chara;
  int size;
  int start;
  int expected;
};

// An addition that would pass a cap lands on it: 998 plus a size-2 child would be 1000 and is
// saved as 999.
TEST_F(FieldLoopTest, CountsStopAtTheirCaps) {
  const CapCase cases[] = {
      {"kill", 2, 3, 1, 99999, 99999},       {"kill", 2, 3, 1, 99998, 99999},
      {"have", 8, 3, 2, 998, 999},           {"have", 8, 3, 3, 999, 999},
      {"coin", 4, 3, 1, 99999990, 99999999}, {"coin", 4, 1, 1, 99999990, 99999999},
  };
  for (const CapCase& c : cases) {
    std::string what = c.what;
    if (what == "kill") Helper::saveKill(c.chara, c.start);
    if (what == "have") Helper::saveHave(c.chara, c.start);
    if (what == "coin") Helper::saveCoin(c.start);
    oneVisitor(300, c.chara, c.status, c.size);
    tap({300, 450});
    // A kill leaves a coin or an egg that waits for a tap, so that slot doesn't empty and the wait
    // ends at the limit. The limit must still give a flying coin or child time to land.
    untilEmpty(0, 120);
    int got = what == "kill"   ? Helper::getKill(c.chara)
              : what == "have" ? Helper::getHave(c.chara)
                               : Helper::getSavedCoin();
    EXPECT_EQ(got, c.expected) << c.what << " from " << c.start;
    // The field's counter shows the capped balance, even where the sum is
    // exactly 100,000,000.
    if (what == "coin") {
      EXPECT_EQ(static_cast<engine::Label*>(named("coin_label"))->getString(), "99,999,999");
    }
  }
}

TEST_F(FieldLoopTest, CountUpHelpersKeepTheCaps) {
  FieldSimulation rules(Helper::context(), 0);
  Helper::saveKill(7, 99999);
  rules.countUpKill(7);
  EXPECT_EQ(Helper::getKill(7), 99999);
  Helper::saveHave(7, 998);
  rules.countUpHave(7, 2);
  EXPECT_EQ(Helper::getHave(7), 999);
}

// Each axis moves on its own, at most two units a frame: x goes 100, 98, 96, 95 and y goes 400,
// 402, 403, so the walker arrives on the third frame.
TEST_F(FieldLoopTest, WalkersStepTwoUnitsFaceTheirWayRestAndSetOffAgain) {
  oneVisitor(100, 22);
  slot(0).destX = 95;
  slot(0).destY = 403;
  frame();
  EXPECT_EQ(field()->getSlot(0)->getPosition(), engine::Vec2(98, 402));
  EXPECT_TRUE(chara(0)->isFlippedX());
  frame(2);
  EXPECT_EQ(field()->getSlot(0)->getPosition(), engine::Vec2(95, 403));
  // Arrived: the walk stops on the monster's own first picture.
  EXPECT_EQ(chara(0)->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(chara(0)->getSpriteFrame()->name, "chara22_0.png");
  EXPECT_EQ(chara(0)->getFrameCount(), 1);
  frame(30);
  // The count is 1 on arrival and 31 after thirty frames of rest; the next frame sends the visitor
  // off again.
  EXPECT_EQ(chara(0)->getFrameCount(), 31);
  EXPECT_EQ(field()->getSlot(0)->getPosition(), engine::Vec2(95, 403));
  frame();
  EXPECT_EQ(chara(0)->getStatus(), 1);
  EXPECT_EQ(chara(0)->getNumberOfRunningActions(), 1u);
  EXPECT_NE(field()->getSlot(0)->getPosition(), engine::Vec2(95, 403));
}

// The z-order is 739 minus y here, so y 300 gives 439 and y 500 gives 239.
TEST_F(FieldLoopTest, LowerVisitorsAreDrawnInFront) {
  saveSlot(0, 1, 1);
  saveSlot(1, 1, 1);
  build();
  put(0, 200, 300);
  put(1, 300, 500);
  frame();
  EXPECT_EQ(field()->getSlot(0)->getLocalZOrder(), 499 - 60);
  EXPECT_EQ(field()->getSlot(1)->getLocalZOrder(), 499 - 260);
}

struct SpawnCase {
  int elapsed;
  int inside;
  int outside;
};

// Ten seconds call nobody and eleven call one. After 35 seconds three are owed: two already stand
// on the field and the last walks in from outside.
TEST_F(FieldLoopTest, VisitorsComeOncePerTenSecondsOwed) {
  for (SpawnCase c :
       {SpawnCase{9, 0, 0}, SpawnCase{10, 0, 0}, SpawnCase{11, 0, 1}, SpawnCase{35, 2, 1}}) {
    clearSlots();
    runtime->setNow(kNoon);
    Helper::saveLastTimeInfo(kNoon - c.elapsed);
    build();
    frame();
    int in = 0, out = 0;
    for (int i = 0; i < GameLayer::kSlotCount; ++i) {
      if (!field()->getSlot(i)->isVisible()) continue;
      in += inside(i);
      out += outside(i);
      EXPECT_EQ(chara(i)->getStatus(), 1);
      EXPECT_EQ(Helper::getStatusInfo(i), 1);
    }
    EXPECT_EQ(in, c.inside) << c.elapsed << " s";
    EXPECT_EQ(out, c.outside) << c.elapsed << " s";
    // The clock restarts with the one who walks in.
    EXPECT_EQ(Helper::getLastTimeInfo(), c.outside ? kNoon : kNoon - c.elapsed);
  }
}

// At sixty frames a second, 650 frames stay short of eleven seconds and only the coin shows. Forty
// more bring the first visitor, and each further 660 frames, eleven seconds, bring another.
TEST_F(FieldLoopTest, DuringPlayAVisitorWalksInOnceMoreThanTenWholeSecondsHavePassed) {
  saveSlot(14, 1, 4);  // a coin lying there keeps the field busy
  build();
  frame(60 * 10 + 50);
  EXPECT_EQ(visibleSlots(), 1);
  int counts[3] = {};
  for (int s = 0; s < 3; ++s) {
    frame(s == 0 ? 40 : 60 * 11);
    counts[s] = visibleSlots();
  }
  EXPECT_EQ(counts[0], 2);
  EXPECT_EQ(counts[1], 3);
  EXPECT_EQ(counts[2], 4);
}

// A day owes 8,640 visitors, but only the ten free slots are filled, nine on the field and one
// walking in; the five coins keep their places.
TEST_F(FieldLoopTest, ALongAbsenceFillsEveryFreeSlotAndNoMore) {
  for (int64_t away : {int64_t{86400}, int64_t{10} * 365 * 86400}) {
    clearSlots();
    for (int i = 0; i < 5; ++i) saveSlot(i, 1, 4);
    Helper::saveLastTimeInfo(kNoon - away);
    runtime->setNow(kNoon);
    build();
    frame();
    EXPECT_EQ(visibleSlots(), 15) << away;
    int in = 0, out = 0;
    for (int i = 5; i < 15; ++i) {
      in += inside(i);
      out += outside(i);
    }
    EXPECT_EQ(in, 9) << away;
    EXPECT_EQ(out, 1) << away;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(chara(i)->getStatus(), 4);
  }
}

struct LevelCase {
  int level;
  std::set<int> ranks;
  std::set<int> sizes;
};

TEST_F(FieldLoopTest, ThePerfumesLevelDecidesRankAndSize) {
  const LevelCase cases[] = {
      {0, {1}, {1}},       {1, {1}, {1}},       {2, {1, 2}, {1}},          {3, {1, 2, 3}, {1}},
      {4, {1, 2, 3}, {1}}, {5, {1, 2, 3}, {1}}, {6, {1, 2, 3}, {1, 2, 3}},
  };
  for (const LevelCase& c : cases) {
    clearSlots();
    Helper::saveFoodLevel(1, c.level);
    Helper::saveLastTimeInfo(0);
    build();
    std::set<int> ranks, sizes;
    // Forty rounds of fifteen slots make 600 draws, because rare results must turn up too: at
    // level 3 only one draw in a hundred gives rank 3.
    for (int round = 0; round < 40; ++round) {
      frame();
      for (int i = 0; i < GameLayer::kSlotCount; ++i) {
        CharaSprite* v = chara(i);
        ranks.insert(v->getRank());
        sizes.insert(v->getSize());
        // Perfume 1 draws monster 1, 2 or 3 by rank.
        EXPECT_EQ(v->getCharaNo(), v->getRank());
        EXPECT_FLOAT_EQ(field()->getSlot(i)->getScale(), static_cast<float>(v->getSize()));
        EXPECT_EQ(Helper::getBigInfo(i), v->getSize());
        EXPECT_EQ(Helper::getTypeInfo(i), v->getCharaNo());
        // Hiding the slot frees it for a new visitor in the next round.
        slot(i).shown = false;
      }
      // Time away enough for the whole field again.
      runtime->advance(1000);
    }
    EXPECT_EQ(ranks, c.ranks) << "level " << c.level;
    EXPECT_EQ(sizes, c.sizes) << "level " << c.level;
  }
}

struct DayPartCase {
  int food;
  int level;
  int hour;
  std::set<int> charas;
};

// Perfume 14 at level 2 draws ranks 1 and 2. Monster 44 comes in the morning and at noon, 45 only
// in the first of these and 46 only in the second.
TEST_F(FieldLoopTest, VisitorsComeOnlyInTheirDayPartsOrTheLastCandidateComes) {
  const DayPartCase cases[] = {
      {7, 1, 7, {19}},
      {7, 1, 12, {19}},
      {7, 1, 17, {20}},
      {7, 1, 22, {20}},
      {14, 2, 7, {44, 45}},
      {14, 2, 12, {44, 46}},
      // Perfume 18 does not exist: its one candidate, monster 1, comes for every rank.
      {18, 6, 12, {1}},
  };
  for (const DayPartCase& c : cases) {
    clearSlots();
    Helper::saveFood(c.food);
    Helper::saveFoodLevel(c.food, c.level);
    runtime->setNow(kMidnight + c.hour * 3600);
    Helper::saveLastTimeInfo(0);
    build();
    std::set<int> charas;
    for (int round = 0; round < 10; ++round) {
      frame();
      for (int i = 0; i < GameLayer::kSlotCount; ++i) {
        charas.insert(chara(i)->getCharaNo());
        // The last candidate may come for a rank that isn't its own, so the sprite must carry the
        // monster's rank and not the drawn one.
        EXPECT_EQ(chara(i)->getRank(), Helper::getCharaInfo(chara(i)->getCharaNo()).rank);
        slot(i).shown = false;
      }
      runtime->advance(1000);
    }
    EXPECT_EQ(charas, c.charas) << "perfume " << c.food << " at " << c.hour << ":00";
  }
}

TEST_F(FieldLoopTest, AnEmptyFieldLowersTheCurtainShowsTheBannerAndHoldsVisitors) {
  // Five seconds owe nobody, so the field starts empty. A visitor would be due at kNoon + 6, and
  // it is the banner that keeps it away for longer.
  Helper::saveLastTimeInfo(kNoon - 5);
  build();
  frame();
  EXPECT_TRUE(named("please_wait")->isVisible());
  EXPECT_FALSE(named("camera")->isVisible());
  EXPECT_EQ(hostCalls("clearIsPopupShownKeep"), 1);
  frame(15);
  // Sixteen frames at six units make 96; the seventeenth covers the last four and shows the
  // banner.
  EXPECT_FLOAT_EQ(named("curtain")->getPositionY(), 1136 - 96);
  EXPECT_EQ(hostCalls("showBigBannerAd"), 0);
  frame();
  EXPECT_FLOAT_EQ(named("curtain")->getPositionY(), 1036);
  EXPECT_EQ(hostCalls("showBigBannerAd"), 1);
  // The banner holds the visitors for more than ten whole seconds.
  while (runtime->now() < kNoon + 11) frame();
  EXPECT_EQ(visibleSlots(), 0);
  // The frame that finds the hold over still holds, and the one after it calls the visitor.
  frame(2);
  EXPECT_EQ(visibleSlots(), 1);
  // A visitor: the curtain goes up, the camera comes back, the banner goes.
  EXPECT_FALSE(named("please_wait")->isVisible());
  EXPECT_TRUE(named("camera")->isVisible());
  EXPECT_EQ(hostCalls("hideBigBannerAd"), 1);
  EXPECT_EQ(hostCalls("loadBigBannerAd"), 1);
  frame(20);
  EXPECT_FLOAT_EQ(named("curtain")->getPositionY(), 1136);
}

TEST_F(FieldLoopTest, TheBadgesAreRefreshedOncePerEmptySpell) {
  saveSlot(0, 1, 10);  // a coin already flying home
  // The landing coin adds 10, which makes up the 50 needed.
  Helper::saveCoin(40);
  build();
  engine::Node* badge = named("develop_perfume")->getChildren().back().get();
  for (auto& c : named("develop_perfume")->getChildren())
    if (c->getLocalZOrder() == 2) badge = c.get();
  EXPECT_FALSE(badge->isVisible());
  untilEmpty(0);
  frame();
  // 50 coins level perfume 1 up.
  EXPECT_TRUE(badge->isVisible());
  EXPECT_EQ(hostCalls("getRemoteConfig"), 1);
  frame(10);
  EXPECT_EQ(hostCalls("getRemoteConfig"), 1);
}

TEST_F(FieldLoopTest, AWatchedMovieCallsTheWholeField) {
  for (bool watched : {false, true}) {
    clearSlots();
    runtime->setNow(kNoon);
    Helper::saveLastTimeInfo(kNoon);
    if (watched) Helper::movieSucceeded();
    build();
    while (runtime->now() < kNoon + 12) frame();
    // Twelve seconds outlast the banner's hold, so the run without a movie still gets its one
    // ordinary visitor.
    EXPECT_EQ(visibleSlots(), watched ? 15 : 1) << watched;
    // The call uses up the flag, so one movie doesn't fill the field twice.
    EXPECT_FALSE(Helper::getMovieSuccess());
  }
  EXPECT_EQ(plays("child"), 1);
}

TEST_F(FieldLoopTest, TheSkyCrossFadesWhenTheDayPartChanges) {
  runtime->setNow(kMidnight + 11 * 3600 - 1);  // 10:59:59, morning
  Helper::saveLastTimeInfo(runtime->now());
  build();
  engine::Node* morning = nullptr;
  engine::Node* noon = nullptr;
  for (auto& c : field()->getChildren()) {
    auto* s = dynamic_cast<engine::Sprite*>(c.get());
    if (!s) continue;
    if (s->getSpriteFrame()->name == "sky1.png") morning = s;
    if (s->getSpriteFrame()->name == "sky2.png") noon = s;
  }
  ASSERT_TRUE(morning && noon);
  EXPECT_TRUE(morning->isVisible());
  EXPECT_FALSE(noon->isVisible());
  while (runtime->now() < kMidnight + 11 * 3600) frame();
  frame();
  EXPECT_EQ(static_cast<engine::Label*>(named("clock"))->getString(), "Time 11:00 Noon");
  EXPECT_TRUE(noon->isVisible());
  // The new sky lies behind the old one, which fades out on top of it; in the opposite order the
  // new sky would cover the fade.
  EXPECT_EQ(noon->getLocalZOrder(), -2);
  EXPECT_EQ(morning->getLocalZOrder(), -1);
  EXPECT_LT(morning->getOpacity(), 255);
  // The fade takes about 255 frames, so the old sky is still shown here and gone three frames
  // later.
  frame(252);
  EXPECT_TRUE(morning->isVisible());
  frame(3);
  EXPECT_FALSE(morning->isVisible());
  EXPECT_TRUE(noon->isVisible());
}

}  // namespace
