#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "engine/Runtime.h"

namespace {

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
