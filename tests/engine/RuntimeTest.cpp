// The wall clock's local time and differences: past the end of a 32-bit
// time_t (January 2038), which 32-bit ARM phones have, and in a time zone
// changed while the game runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/Runtime.h"

namespace {

// Central European time, with summer time from the last Sunday of March to
// the last Sunday of October: the zone rule itself, so no zone file is read.
class LocalZone {
 public:
  LocalZone() {
    const char* was = std::getenv("TZ");
    if (was) was_ = was;
    had_ = was != nullptr;
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
  }
  ~LocalZone() {
    if (had_)
      setenv("TZ", was_.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  std::string was_;
  bool had_ = false;
};

TEST(RuntimeTest, LocalTimeHoldsPastTheEndOfA32BitClock) {
  LocalZone zone;
  const struct {
    const char* name;
    int64_t t;
    int year, month, day, hour, minute, second, weekday, summer;
    bool dateToo;
  } cases[] = {
      {"2037-12-31T12:00:00Z", 2145873600, 2037, 12, 31, 13, 0, 0, 4, 0, true},
      {"2038-01-19T03:14:08Z, the first second past 2^31", 2147483648, 2038, 1, 19, 4, 14, 8, 2, 0,
       true},
      {"2040-06-01T12:00:00Z, in summer time", 2222164800, 2040, 6, 1, 14, 0, 0, 5, 1, true},
      {"2040-01-01T00:00:00Z", 2208988800, 2040, 1, 1, 1, 0, 0, 0, 0, true},
      {"2099-12-31T12:00:00Z", 4102401600, 2099, 12, 31, 13, 0, 0, 4, 0, true},
      {"2110-06-01T12:00:00Z, past the unsigned limit", 4431067200, 2110, 6, 1, 14, 0, 0, 0, 1,
       false},
  };
  for (const auto& c : cases) {
    std::tm local = engine::Runtime::localTime(c.t);
    EXPECT_EQ(local.tm_hour, c.hour) << c.name;
    EXPECT_EQ(local.tm_min, c.minute) << c.name;
    EXPECT_EQ(local.tm_sec, c.second) << c.name;
    EXPECT_EQ(local.tm_isdst, c.summer) << c.name;
    if (!c.dateToo) continue;
    EXPECT_EQ(local.tm_year + 1900, c.year) << c.name;
    EXPECT_EQ(local.tm_mon + 1, c.month) << c.name;
    EXPECT_EQ(local.tm_mday, c.day) << c.name;
    EXPECT_EQ(local.tm_wday, c.weekday) << c.name;
  }
}

TEST(RuntimeTest, TimeDifferencesSpanTheEndOfA32BitClock) {
  EXPECT_EQ(engine::Runtime::timeDifference(2147483658, 2147483638), 20.0);
  EXPECT_EQ(engine::Runtime::timeDifference(2222164800, 1700000000), 522164800.0);
  EXPECT_EQ(engine::Runtime::timeDifference(4431067200, 4431067200 - 3600), 3600.0);
  EXPECT_EQ(engine::Runtime::timeDifference(0, 2147483648), -2147483648.0);
}

// A player who changes the time zone while the game runs gets the new zone's
// hours (the clock, the day-part, the visitors) within a minute.
TEST(RuntimeTest, AZoneChangedWhileTheGameRunsIsFollowedWithinAMinute) {
  const char* before = getenv("TZ");
  std::string kept = before ? before : "";
  setenv("TZ", "UTC", 1);
  const int64_t noon = 1714564800;  // 2024-05-01T12:00:00Z
  EXPECT_EQ(engine::Runtime::localTime(noon).tm_hour, 12);
  setenv("TZ", "Asia/Tokyo", 1);
  EXPECT_EQ(engine::Runtime::localTime(noon + 60).tm_hour, 21);
  if (before) {
    setenv("TZ", kept.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

}  // namespace
