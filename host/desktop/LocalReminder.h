#pragma once

#include <string>

// A reminder notification the game scheduled, with its arguments as given.
struct LocalReminder {
  std::string text;
  float delaySeconds = 0;
  bool flag = false;
  int kind = 0;
  int id = 0;
  bool operator==(const LocalReminder&) const = default;
};
