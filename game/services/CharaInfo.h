#pragma once

#include <string>

// One monster's catalogue record. appearTime is a four-digit pattern of 0 and
// 1 written as a number: morning, noon, evening, night from the left.
struct CharaInfo {
  int charaNo = 0;
  std::string name;
  std::string desc;
  int appearTime = 0;
  int rank = 0;

  // Whether the monster may visit in a day-part (a dayPart::Part).
  bool appearsIn(int part) const;
};
