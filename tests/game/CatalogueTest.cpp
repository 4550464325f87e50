/*
 * Pins down the rules that Helper answers by number and the save-backed actions built on them. The
 * first tests only read: monster facts, perfume rosters, prices and requirements are compared with
 * values written out here, including numbers just outside each range. The middle ones write coins,
 * monster counts, levels and kills through Helper, ask whether a perfume can be developed or
 * levelled up, carry it out and read the balances back. The last ones map hours to day parts and
 * sky colours, and read the clock from a runtime whose time the test sets.
 */
#include <map>
#include <string>

#include "GameTestBase.h"
#include "services/Helper.h"

namespace {

class CatalogueTest : public GameTestBase {};

// The roster written the other way round: for each perfume, its monsters
// with their (appearance, rank).
struct Member {
  // appearTime is read as four decimal digits, one for each day part from 1 on the left to 4 on
  // the right. 11 therefore stands for 0011, parts 3 and 4; writing those leading zeros in the
  // source would make it an octal literal.
  int chara, appearTime, rank;
};
// Holds just the perfumes with four monsters; those with three follow a regular pattern and are
// built in the test. Keep the monsters of a row in ascending order, because the lists are compared
// element by element.
const std::map<int, std::vector<Member>> kRosterByPerfume = {
    {7, {{19, 1100, 1}, {20, 11, 1}, {21, 1111, 2}, {22, 1111, 3}}},
    {8, {{23, 1001, 1}, {24, 110, 1}, {25, 1111, 2}, {26, 1111, 3}}},
    {9, {{27, 1010, 1}, {28, 101, 1}, {29, 1111, 2}, {30, 1111, 3}}},
    {10, {{31, 1100, 1}, {32, 11, 1}, {33, 1111, 2}, {34, 1111, 3}}},
    {14, {{44, 1111, 1}, {45, 1001, 2}, {46, 110, 2}, {47, 1111, 3}}},
    {15, {{48, 1111, 1}, {49, 1010, 2}, {50, 101, 2}, {51, 1111, 3}}},
    {16, {{52, 1111, 1}, {53, 1100, 2}, {54, 11, 2}, {55, 1111, 3}}},
    {17, {{56, 1111, 1}, {57, 1001, 2}, {58, 110, 2}, {59, 1111, 3}}},
};

TEST_F(CatalogueTest, EveryMonsterBelongsToOnePerfumeWithItsPatternAndRank) {
  // Runs in step with threePerfumes: index 6 pairs monster 35 with perfume 11, whose list must
  // then be 35, 36, 37.
  int firstOfThree[] = {1, 4, 7, 10, 13, 16, 35, 38, 41};
  int threePerfumes[] = {1, 2, 3, 4, 5, 6, 11, 12, 13};
  std::map<int, int> owner;
  for (int i = 0; i < 9; ++i) {
    std::vector<int> expected = {firstOfThree[i], firstOfThree[i] + 1, firstOfThree[i] + 2};
    EXPECT_EQ(Helper::getCharasForFoodNo(threePerfumes[i]), expected) << threePerfumes[i];
    for (int k = 0; k < 3; ++k) {
      CharaInfo c = Helper::getCharaInfo(firstOfThree[i] + k);
      EXPECT_EQ(c.appearTime, 1111);
      // In these perfumes the rank follows the position, so 35, 36 and 37 have ranks 1, 2 and 3,
      // and all of them appear the whole day.
      EXPECT_EQ(c.rank, k + 1);
    }
  }
  for (const auto& [perfume, members] : kRosterByPerfume) {
    std::vector<int> expected;
    for (const Member& m : members) {
      expected.push_back(m.chara);
      CharaInfo c = Helper::getCharaInfo(m.chara);
      EXPECT_EQ(c.charaNo, m.chara);
      EXPECT_EQ(c.appearTime, m.appearTime) << m.chara;
      EXPECT_EQ(c.rank, m.rank) << m.chara;
    }
    EXPECT_EQ(Helper::getCharasForFoodNo(perfume), expected) << perfume;
  }
  // Turns the lists round into monster to perfume, with -1 for a monster met a second time. The
  // right side of an assignment is evaluated first since C++17, so count looks before owner[c]
  // inserts the key; in the other order each monster would look like a duplicate.
  for (int f = 1; f <= 17; ++f)
    for (int c : Helper::getCharasForFoodNo(f)) owner[c] = owner.count(c) ? -1 : f;
  // Nine perfumes with three monsters and eight with four make 27 + 32 = 59, so a monster left out
  // of the lists shows up here.
  EXPECT_EQ(owner.size(), 59u);
  for (auto& [c, f] : owner) EXPECT_GT(f, 0) << "monster " << c << " is in two perfumes";
}

TEST_F(CatalogueTest, OutOfRangeNumbersFallBack) {
  // Zero and the other outside numbers fall back differently: 0 gives monster 1, while -1 and 60,
  // one past the last, give an empty record with number 0.
  CharaInfo zero = Helper::getCharaInfo(0);
  EXPECT_EQ(zero.charaNo, 1);
  EXPECT_EQ(zero.name, "chara1");
  for (int n : {60, -1}) {
    CharaInfo empty = Helper::getCharaInfo(n);
    EXPECT_EQ(empty.charaNo, 0);
    EXPECT_EQ(empty.name, "");
    EXPECT_EQ(empty.desc, "");
    EXPECT_EQ(empty.rank, 0);
    for (int d = 1; d <= 4; ++d) EXPECT_FALSE(empty.appearsIn(d));
  }
  // Without texts loaded the keys show through.
  EXPECT_EQ(Helper::getCharaInfo(23).name, "chara23");
  EXPECT_EQ(Helper::getCharaInfo(23).desc, "charadesc23");
  // A perfume outside 1 to 17 still gets a list holding monster 1, but its requirements are empty.
  // Empty requirements alone do not tell that a perfume is unknown, since perfume 1 has none
  // either.
  EXPECT_EQ(Helper::getCharasForFoodNo(0), std::vector<int>{1});
  EXPECT_EQ(Helper::getCharasForFoodNo(18), std::vector<int>{1});
  EXPECT_TRUE(Helper::getRequiredCharaInfoForFoodNo(18).empty());
}

TEST_F(CatalogueTest, AppearancePatternsSelectTheirDayParts) {
  struct Case {
    int appearTime;
    bool parts[4];
    const char* key;
  };
  // The patterns are the whole day and the six ways to pick two of four day parts.
  for (Case c : {Case{1111, {true, true, true, true}, "all_time"},
                 Case{1100, {true, true, false, false}, "morning_noon"},
                 Case{11, {false, false, true, true}, "evening_night"},
                 Case{1001, {true, false, false, true}, "morning_night"},
                 Case{110, {false, true, true, false}, "noon_evening"},
                 Case{1010, {true, false, true, false}, "morning_evening"},
                 Case{101, {false, true, false, true}, "noon_night"}}) {
    // A record filled by hand, so appearsIn is tested on the pattern alone without a lookup in the
    // monster table.
    CharaInfo info;
    info.appearTime = c.appearTime;
    // Day parts count from 1 and the array from 0. For 110, d = 2 and d = 3 must be true, which
    // are parts[1] and parts[2].
    for (int d = 1; d <= 4; ++d) EXPECT_EQ(info.appearsIn(d), c.parts[d - 1]) << c.appearTime;
    EXPECT_STREQ(Helper::getAppearTimeKey(c.appearTime), c.key);
  }
}

TEST_F(CatalogueTest, CostsByPerfumeAndLevelWithMinusOneOutside) {
  struct Case {
    int food, level, coins;
  };
  // The level is the one to be reached: developing perfume 3 is level 1 at 100 coins. Valid
  // perfumes are 1 to 17 and levels 1 to 6. Outside them the answer is -1 and not 0, because 0 is
  // a real price, that of perfume 1 at level 1.
  for (Case c : {Case{1, 1, 0}, Case{1, 2, 50}, Case{2, 6, 3000}, Case{3, 1, 100}, Case{8, 6, 5000},
                 Case{9, 1, 300}, Case{11, 4, 3000}, Case{12, 3, 3000}, Case{14, 6, 11000},
                 Case{15, 1, 1000}, Case{17, 6, 14000}, Case{5, 0, -1}, Case{5, 7, -1},
                 Case{0, 1, -1}, Case{18, 1, -1}, Case{-3, 2, -1}}) {
    EXPECT_EQ(Helper::getRequiredCoinForFoodNo(c.food, c.level), c.coins)
        << c.food << "@" << c.level;
  }
  // Here the first argument is a price table and not a perfume. Tables run from 1 to 5, and -1
  // again marks a table or level outside the range.
  EXPECT_EQ(Helper::getRequiredCoinForTable(5, 2), 3000);
  EXPECT_EQ(Helper::getRequiredCoinForTable(0, 2), -1);
  EXPECT_EQ(Helper::getRequiredCoinForTable(6, 2), -1);
  EXPECT_EQ(Helper::getRequiredCoinForTable(3, 7), -1);
}

TEST_F(CatalogueTest, RequirementsListMonstersAndCountsInOrder) {
  using R = std::vector<std::vector<int>>;
  EXPECT_EQ(Helper::getRequiredCharaInfoForFoodNo(1), R{});
  // Each row is a monster and how many of it are needed: perfume 3 takes one of monster 1 and one
  // of monster 4.
  EXPECT_EQ(Helper::getRequiredCharaInfoForFoodNo(3), (R{{1, 1}, {4, 1}}));
  EXPECT_EQ(Helper::getRequiredCharaInfoForFoodNo(10),
            (R{{3, 5}, {6, 5}, {9, 5}, {22, 3}, {26, 3}}));
  EXPECT_EQ(Helper::getRequiredCharaInfoForFoodNo(17),
            (R{{40, 8}, {43, 8}, {47, 8}, {51, 8}, {52, 60}, {53, 20}, {54, 20}, {55, 8}}));
}

TEST_F(CatalogueTest, DevelopingSpendsCoinsAndMonstersButNeverBelowZero) {
  // Exactly what perfume 3 asks for, so the coins alone decide between the two checks at 99 and
  // 100.
  Helper::saveHave(1, 1);
  Helper::saveHave(4, 1);
  Helper::saveCoin(99);
  EXPECT_FALSE(Helper::canDevelop(3));
  Helper::saveCoin(100);
  EXPECT_TRUE(Helper::canDevelop(3));
  Helper::developFood(3);
  EXPECT_EQ(Helper::getFoodLevel(3), 1);
  EXPECT_EQ(Helper::getSavedCoin(), 0);
  EXPECT_EQ(Helper::getHave(1), 0);
  EXPECT_EQ(Helper::getHave(4), 0);
  // The perfume now has level 1 and both coins and monsters are spent, so it cannot be developed
  // again.
  EXPECT_FALSE(Helper::canDevelop(3));

  // Counts that shrank after the check leave zero, not a debt.
  Helper::saveCoin(100);
  // developFood is called without asking canDevelop first. Monster 7 goes from 9 to 4, which shows
  // a cost of 5, while the smaller stocks of 1 and 4 must read 0.
  Helper::saveHave(1, 5);
  Helper::saveHave(4, 2);
  Helper::saveHave(7, 9);
  Helper::developFood(4);
  EXPECT_EQ(Helper::getHave(1), 0);
  EXPECT_EQ(Helper::getHave(4), 0);
  EXPECT_EQ(Helper::getHave(7), 4);
}

TEST_F(CatalogueTest, OneShortRequirementBlocksDevelopment) {
  // The largest balance the save reads back, so coins cannot be what blocks the perfume.
  Helper::saveCoin(99999999);
  for (int c : {40, 43, 47, 51, 55}) Helper::saveHave(c, 8);
  Helper::saveHave(53, 20);
  Helper::saveHave(54, 20);
  // One short of the 60 needed, with the other seven requirements met exactly: a single missing
  // monster is enough to refuse.
  Helper::saveHave(52, 59);
  EXPECT_FALSE(Helper::canDevelop(17));
  Helper::saveHave(52, 60);
  EXPECT_TRUE(Helper::canDevelop(17));
}

TEST_F(CatalogueTest, LevellingUpNeedsADevelopedPerfumeAndTheCoins) {
  // Writing the level directly skips development and its price. The next step, level 2 of perfume
  // 1, costs 50, hence the 49 and 50 below.
  Helper::saveFoodLevel(1, 1);
  Helper::saveCoin(49);
  EXPECT_FALSE(Helper::canLevelUp(1));
  EXPECT_FALSE(Helper::canLevelUpOrDevelop(1));
  Helper::saveCoin(50);
  EXPECT_TRUE(Helper::canLevelUp(1));
  Helper::levelUpFood(1);
  EXPECT_EQ(Helper::getFoodLevel(1), 2);
  EXPECT_EQ(Helper::getSavedCoin(), 0);
  // Level 6 is the last. The price beyond it is -1, which any balance covers, so comparing coins
  // with the price is not enough to refuse.
  Helper::saveFoodLevel(1, 6);
  Helper::saveCoin(99999999);
  EXPECT_FALSE(Helper::canLevelUp(1));
  EXPECT_FALSE(Helper::canLevelUp(9));  // not developed
  EXPECT_FALSE(Helper::canDevelop(1));  // developed already
}

TEST_F(CatalogueTest, BadgesCountDevelopablePerfumesAndUnseenMonsters) {
  Helper::saveFoodLevel(1, 1);
  Helper::saveFoodLevel(2, 1);
  // Each perfume is measured against the whole balance on its own: 60 coins pay for one step of
  // 50, yet both perfumes count.
  Helper::saveCoin(60);
  // Perfumes 1 and 2 can level up (50 each); 3 lacks monsters.
  EXPECT_EQ(Helper::countLevelUpOrDevelop(), 2);
  // A monster is new when it has been killed and its first mark is still 0. Three kills of monster
  // 5 count once; monster 9 is marked and does not count.
  Helper::saveKill(5, 3);
  Helper::saveKill(9, 1);
  Helper::saveFirstForCharaNo(9, 1);
  EXPECT_TRUE(Helper::isNewChara(5));
  EXPECT_FALSE(Helper::isNewChara(9));
  EXPECT_EQ(Helper::countNewCharas(), 1);
}

TEST_F(CatalogueTest, DayPartsChangeOnTheHour) {
  struct Case {
    int hour, part;
  };
  // The rows sit on both sides of the changes at 4, 11, 16 and 19. Part 4 runs across midnight,
  // from 19 up to and including 3.
  for (Case c : {Case{3, 4}, Case{4, 1}, Case{10, 1}, Case{11, 2}, Case{15, 2}, Case{16, 3},
                 Case{18, 3}, Case{19, 4}, Case{0, 4}, Case{23, 4}})
    EXPECT_EQ(Helper::getTimeType(c.hour), c.part) << c.hour;
}

TEST_F(CatalogueTest, TheClockReadsLocalTime) {
  // The C library picks up a changed TZ at tzset; without both calls the result would depend on
  // the time zone of the machine.
  setenv("TZ", "UTC", 1);
  tzset();
  // Taking off the remainder of the day, 80000 seconds, leaves midnight UTC at 1699920000; seven
  // hours and five minutes are then added.
  runtime->setNow(1700000000 - 1700000000 % 86400 + 7 * 3600 + 5 * 60);  // 07:05 UTC
  TimeAndTimeType t = Helper::getTimeAndTimeType();
  EXPECT_EQ(t.text, "07:05");
  EXPECT_EQ(t.hour, 7);
  EXPECT_EQ(t.minute, 5);
  EXPECT_EQ(t.timeType, 1);
  EXPECT_STREQ(t.label, "morning");
}

TEST_F(CatalogueTest, SkyColoursByDayPart) {
  using C = engine::Color4B;
  EXPECT_EQ(Helper::getSkyColor(1), (C{77, 255, 241, 255}));
  EXPECT_EQ(Helper::getSkyColor(2), (C{0, 102, 255, 255}));
  EXPECT_EQ(Helper::getSkyColor(3), (C{255, 102, 0, 255}));
  EXPECT_EQ(Helper::getSkyColor(4), (C{0, 0, 91, 255}));
  // Outside the four day parts the sky is opaque black.
  EXPECT_EQ(Helper::getSkyColor(0), (C{0, 0, 0, 255}));
  EXPECT_EQ(Helper::getSkyColor(5), (C{0, 0, 0, 255}));
}

}  // namespace
