// The monster roster, the perfume table and the rules for developing and
// levelling perfumes. All fixed: nothing here is saved or downloaded.
#include <algorithm>
#include <string>

#include "bridge/AppPlatform.h"
#include "services/DayPart.h"
#include "services/Format.h"
#include "services/Helper.h"
#include "services/LocalizedString.h"

namespace {

// A monster's number is not stored: it is the row's position in kCharas plus one, so inserting or
// reordering rows would give saved stocks and kills to other monsters.
struct Chara {
  int appearTime;
  int rank;
};

// Appearance patterns: one decimal digit a day-part, morning first, 1 where
// the monster visits (so 1100 is mornings and noons, 11 evenings and nights).
constexpr int kAllDay = 1111;
constexpr int kMorningNoon = 1100;
constexpr int kMorningEvening = 1010;
constexpr int kMorningNight = 1001;
// Noon and evening would be 0110, but the zero is left off: in C++ a leading zero makes the
// literal octal, so 0110 would be 72. The same goes for 101 and 11 below.
constexpr int kNoonEvening = 110;
constexpr int kNoonNight = 101;
constexpr int kEveningNight = 11;

// Monsters 1..59: appearance pattern and rank.
constexpr Chara kCharas[59] = {
    {kAllDay, 1},         {kAllDay, 2},       {kAllDay, 3},         {kAllDay, 1},
    {kAllDay, 2},         {kAllDay, 3},       {kAllDay, 1},         {kAllDay, 2},
    {kAllDay, 3},         {kAllDay, 1},       {kAllDay, 2},         {kAllDay, 3},
    {kAllDay, 1},         {kAllDay, 2},       {kAllDay, 3},         {kAllDay, 1},
    {kAllDay, 2},         {kAllDay, 3},       {kMorningNoon, 1},    {kEveningNight, 1},
    {kAllDay, 2},         {kAllDay, 3},       {kMorningNight, 1},   {kNoonEvening, 1},
    {kAllDay, 2},         {kAllDay, 3},       {kMorningEvening, 1}, {kNoonNight, 1},
    {kAllDay, 2},         {kAllDay, 3},       {kMorningNoon, 1},    {kEveningNight, 1},
    {kAllDay, 2},         {kAllDay, 3},       {kAllDay, 1},         {kAllDay, 2},
    {kAllDay, 3},         {kAllDay, 1},       {kAllDay, 2},         {kAllDay, 3},
    {kAllDay, 1},         {kAllDay, 2},       {kAllDay, 3},         {kAllDay, 1},
    {kMorningNight, 2},   {kNoonEvening, 2},  {kAllDay, 3},         {kAllDay, 1},
    {kMorningEvening, 2}, {kNoonNight, 2},    {kAllDay, 3},         {kAllDay, 1},
    {kMorningNoon, 2},    {kEveningNight, 2}, {kAllDay, 3},         {kAllDay, 1},
    {kMorningNight, 2},   {kNoonEvening, 2},  {kAllDay, 3}};

// One perfume: the monsters it goes with, what developing it uses up, and its cost group, which
// picks the row of kCosts. As with the monsters, the perfume's number is its position in the table
// plus one.
struct Food {
  std::vector<int> charas;
  // Each inner list is a pair, monster number then count: {4, 5} asks for five of monster 4.
  // canDevelop and developFood read both elements without checking the size. An empty outer list
  // means that only coins are needed.
  std::vector<std::vector<int>> required;
  int group;
};

// Built on the first call and constant afterwards, so the pointers that food() hands out stay
// valid while the game runs.
const std::vector<Food>& foods() {
  static const std::vector<Food> table = {
      {{1, 2, 3}, {}, 1},
      {{4, 5, 6}, {}, 1},
      {{7, 8, 9}, {{1, 1}, {4, 1}}, 2},
      {{10, 11, 12}, {{1, 5}, {4, 5}, {7, 5}}, 2},
      {{13, 14, 15}, {{1, 10}, {2, 2}, {4, 10}, {5, 2}, {7, 10}, {8, 2}}, 2},
      {{16, 17, 18}, {{3, 1}, {6, 1}, {9, 1}, {10, 10}, {11, 3}, {13, 10}, {14, 3}}, 2},
      {{19, 20, 21, 22}, {{12, 1}, {15, 1}, {16, 20}, {17, 3}, {18, 1}}, 2},
      {{23, 24, 25, 26},
       {{2, 5}, {5, 5}, {8, 5}, {11, 5}, {14, 5}, {19, 10}, {20, 10}, {21, 3}},
       2},
      {{27, 28, 29, 30}, {{12, 3}, {15, 3}, {17, 5}, {18, 3}, {23, 20}, {24, 20}, {25, 5}}, 3},
      {{31, 32, 33, 34}, {{3, 5}, {6, 5}, {9, 5}, {22, 3}, {26, 3}}, 3},
      {{35, 36, 37},
       {{27, 20}, {28, 20}, {29, 5}, {30, 3}, {31, 20}, {32, 20}, {33, 5}, {34, 3}},
       3},
      {{38, 39, 40},
       {{1, 100}, {19, 50}, {22, 3}, {26, 3}, {30, 3}, {34, 3}, {35, 20}, {36, 10}},
       4},
      {{41, 42, 43}, {{2, 10}, {4, 100}, {5, 10}, {8, 10}, {11, 10}, {23, 50}, {37, 3}}, 4},
      {{44, 45, 46, 47},
       {{7, 100}, {14, 10}, {17, 10}, {20, 50}, {38, 20}, {39, 5}, {41, 20}, {42, 5}},
       4},
      {{48, 49, 50, 51}, {{10, 100}, {24, 50}, {40, 3}, {43, 3}, {44, 20}, {45, 5}, {46, 5}}, 5},
      {{52, 53, 54, 55}, {{13, 100}, {16, 100}, {47, 3}, {48, 20}, {49, 5}, {50, 5}, {51, 3}}, 5},
      {{56, 57, 58, 59},
       {{40, 8}, {43, 8}, {47, 8}, {51, 8}, {52, 60}, {53, 20}, {54, 20}, {55, 8}},
       5},
  };
  return table;
}

// Coins to reach levels 1..6, by cost group 1..5.
constexpr int kCosts[5][6] = {{0, 50, 300, 500, 1000, 3000},
                              {100, 300, 500, 1000, 3000, 5000},
                              {300, 500, 1000, 3000, 5000, 8000},
                              {500, 1000, 3000, 5000, 8000, 11000},
                              {1000, 3000, 5000, 8000, 11000, 14000}};

// Perfume numbers start at 1 and the table at 0. The bound 17 is written out here, so a new row
// stays out of reach until it is raised too.
const Food* food(int n) {
  if (n < 1 || n > 17) return nullptr;
  return &foods()[static_cast<size_t>(n - 1)];
}

}  // namespace

// Shifts the wanted day-part's digit into the last place and tests whether it is odd. With pattern
// 110 in the evening the divisor is 10, 110 / 10 is 11, and 11 is odd: it visits. At night the
// divisor stays 1 and 110 is even: it does not. The digits further left add only multiples of ten,
// so they never change the parity.
bool CharaInfo::appearsIn(int part) const {
  if (part < dayPart::kMorning || part > dayPart::kNight) return false;
  // The night's digit is the last.
  int divisor = 1;
  for (int i = part; i < dayPart::kNight; ++i) divisor *= 10;
  return (appearTime / divisor) % 2 == 1;
}

// The unsigned cast turns a negative number into a huge one, so only 0 and 1 become monster 1.
// Negative numbers and those above 59 get a default CharaInfo, with none of its fields filled in
// here.
CharaInfo Helper::getCharaInfo(int chara) {
  // 0 and 1 both give the first monster.
  if (static_cast<unsigned>(chara) <= 1) chara = 1;
  CharaInfo info;
  if (chara < 1 || chara > 59) return info;
  const Chara& c = kCharas[chara - 1];
  info.charaNo = chara;
  // A key without a text comes back as the pointer passed in, which here belongs to a temporary
  // string. The text must therefore be copied within this statement, not kept as a pointer.
  info.name = LocalizedString(ui::format("chara%d", chara).c_str(), "");
  info.desc = LocalizedString(ui::format("charadesc%d", chara).c_str(), "");
  info.appearTime = c.appearTime;
  info.rank = c.rank;
  return info;
}

// The cases cover the six two-part patterns of kCharas. 1111 and every other value fall to the
// default, so a new pattern needs its own case here.
const char* Helper::getAppearTimeKey(int appearTime) {
  switch (appearTime) {
    case 11:
      return "evening_night";
    case 101:
      return "noon_night";
    case 110:
      return "noon_evening";
    case 1001:
      return "morning_night";
    case 1010:
      return "morning_evening";
    case 1100:
      return "morning_noon";
    default:
      return "all_time";
  }
}

std::string Helper::getFoodNameForFoodNo(int foodNo) {
  return LocalizedString(ui::format("food%d", foodNo).c_str(), "");
}

// An unknown perfume yields monster 1 rather than an empty list, so the caller has at least one
// monster to pick from.
std::vector<int> Helper::getCharasForFoodNo(int foodNo) {
  const Food* f = food(foodNo);
  return f ? f->charas : std::vector<int>{1};
}

// An empty result is ambiguous: perfumes 1 and 2 need no monsters, and an unknown number gives the
// same.
std::vector<std::vector<int>> Helper::getRequiredCharaInfoForFoodNo(int foodNo) {
  const Food* f = food(foodNo);
  return f ? f->required : std::vector<std::vector<int>>{};
}

// -1 means there is no such price, while 0 is a real one: level 1 in group 1 is free. Callers must
// tell the two apart.
int Helper::getRequiredCoinForTable(int group, int level) {
  if (group < 1 || group > 5 || level < 1 || level > 6) return -1;
  return kCosts[group - 1][level - 1];
}

// Perfume 8 is in group 2, so its level 3 costs 500 coins.
int Helper::getRequiredCoinForFoodNo(int foodNo, int level) {
  const Food* f = food(foodNo);
  return f ? getRequiredCoinForTable(f->group, level) : -1;
}

// Level 0 marks a perfume not developed yet. Perfume 4, for instance, needs five each of monsters
// 1, 4 and 7, and 100 coins.
bool Helper::canDevelop(int foodNo) {
  if (getFoodLevel(foodNo) != 0) return false;
  for (const auto& need : getRequiredCharaInfoForFoodNo(foodNo))
    if (getHave(need[0]) < need[1]) return false;
  return getSavedCoin() >= getRequiredCoinForFoodNo(foodNo, 1);
}

bool Helper::canLevelUp(int foodNo) {
  int level = getFoodLevel(foodNo);
  if (level == 0) return false;
  // At level 6 this asks for level 7, whose price is -1. The test for cost >= 0 below keeps that
  // from passing as affordable.
  int cost = getRequiredCoinForFoodNo(foodNo, level + 1);
  return cost >= 0 && getSavedCoin() >= cost;
}

// At most one of the two can hold, since one needs a level other than 0 and the other needs level
// 0.
bool Helper::canLevelUpOrDevelop(int foodNo) {
  return canLevelUp(foodNo) || canDevelop(foodNo);
}

// Rechecks nothing, so canDevelop must have held just before the call. Perfume 3 takes 100 coins
// and one each of monsters 1 and 4. Stocks are floored at 0 as they are paid out.
void Helper::developFood(int foodNo) {
  saveFoodLevel(foodNo, 1);
  addCoin(-getRequiredCoinForFoodNo(foodNo, 1));
  for (const auto& need : getRequiredCharaInfoForFoodNo(foodNo))
    saveHave(need[0], std::max(0, getHave(need[0]) - need[1]));
  AppPlatform::logEventCustom(ui::format("develop_%d", foodNo));
}

void Helper::levelUpFood(int foodNo) {
  // Worked out before the save, because the price and the event below need the same number;
  // reading the level again afterwards would give one too many. The caller must have checked
  // canLevelUp, as level 7 has no price.
  int next = getFoodLevel(foodNo) + 1;
  saveFoodLevel(foodNo, next);
  addCoin(-getRequiredCoinForFoodNo(foodNo, next));
  AppPlatform::logEventCustom(ui::format("levelup_%d_%d", foodNo, next));
}

// A monster counts as new from its first kill until some value other than 0 is stored in its
// first-time mark.
bool Helper::isNewChara(int chara) {
  return getKill(chara) > 0 && getFirstForCharaNo(chara) == 0;
}

int Helper::countNewCharas() {
  int n = 0;
  for (int c = 1; c <= getMaxCharaNum(); ++c) n += isNewChara(c) ? 1 : 0;
  return n;
}

int Helper::countLevelUpOrDevelop() {
  int n = 0;
  // A perfume adds at most one to the count, whichever of the two steps is open to it.
  for (int f = 1; f <= getMaxFoodNum(); ++f) n += canLevelUpOrDevelop(f) ? 1 : 0;
  return n;
}
