#pragma once

#include "MonsterGenome.h"

// Chooses the parts, proportions and colours of each of the 59 monsters from
// its number, its rank and the day-parts it visits in.
class MonsterDesigner {
 public:
  static constexpr int count = 59;
  static int rankOf(int number);
  // The visiting day-parts as four digits: morning, noon, evening, night.
  static int appearTimeOf(int number);
  static MonsterGenome design(int number);
};
