#pragma once

#include <string>

// One reading of the local clock and its day-part (a dayPart::Part).
struct TimeAndTimeType {
  std::string text;  // "07:05"
  int hour = 0;
  int minute = 0;
  int timeType = 0;
  const char* label = "";
};
