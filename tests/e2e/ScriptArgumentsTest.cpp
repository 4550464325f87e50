/*
 * Checks how script words become numbers and clock times, and above all which words are refused.
 * asInt and asNumber turn the parser's success flag and out-parameter into one optional, so a
 * refusal compares as nullopt. The clock tests run in a fixture that pins the time zone.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <cstdint>
#include <optional>
#include <string>

#include "ScriptArguments.h"

namespace {

using namespace std::string_literals;

// A word read as a whole number from -10 to 10, or nothing when refused.
std::optional<long long> asInt(const std::string& word) {
  long long n = 0;
  if (!ScriptArguments::parseInt(word, -10, 10, n)) return std::nullopt;
  return n;
}

std::optional<double> asNumber(const std::string& word) {
  double v = 0;
  if (!ScriptArguments::parseNumber(word, v)) return std::nullopt;
  return v;
}

TEST(ScriptArguments, AWordIsANumberWholeOrNotAtAll) {
  // With the range -10 to 10, -10 itself passes while 11 and -11 are refused. The s suffix below
  // keeps embedded zero bytes, so "1\0"s is two bytes long and must not pass as "1".
  EXPECT_EQ(asInt("7"), 7);
  EXPECT_EQ(asInt("-10"), -10);
  EXPECT_EQ(asInt("+3"), 3);
  EXPECT_EQ(asNumber("2.5e1"), 25.0);
  for (const std::string& bad : {""s, " 1"s, "1 "s, "11"s, "-11"s, "1x"s, "0x5"s,
                                 "99999999999999999999"s, "\0"s, "\0 7"s, "1\0"s, "5\0abc"s})
    EXPECT_EQ(asInt(bad), std::nullopt) << "'" << bad << "' (" << bad.size() << " bytes)";
  for (const std::string& bad : {""s, " 1"s, "1.5 "s, "inf"s, "nan"s, "1e999"s, "\0"s, "2\0.5"s})
    EXPECT_EQ(asNumber(bad), std::nullopt) << "'" << bad << "' (" << bad.size() << " bytes)";
}

class ScriptClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* tz = getenv("TZ");
    // Copied before setenv, which may invalidate getenv's pointer. An unset TZ stays nullopt, so
    // TearDown can unset it again.
    if (tz) saved_ = tz;
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
  }
  void TearDown() override {
    if (saved_) {
      setenv("TZ", saved_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  std::optional<std::string> saved_;
};

TEST_F(ScriptClockTest, ALocalTimeThatDoesNotExistIsRefused) {
  int64_t t = 0;
  ASSERT_TRUE(ScriptArguments::parseClock("2024-05-01T09:30:00", t));
  EXPECT_EQ(t, 1714548600);  // 07:30 UTC in summer time
  // Berlin skips from 02:00 to 03:00 that night, so 03:00 is 01:00 UTC and 02:30 names no time.
  ASSERT_TRUE(ScriptArguments::parseClock("2024-03-31T03:00:00", t));
  EXPECT_EQ(t, 1711846800);  // the first summer hour
  // 31 April, and the hour the clocks skip when summer time starts.
  for (const char* bad : {"2024-04-31T09:00:00", "2023-02-29T09:00:00", "2024-03-31T02:30:00",
                          "2024-05-01 09:30:00", "2024-05-01T24:00:00"})
    EXPECT_FALSE(ScriptArguments::parseClock(bad, t)) << bad;
}

}  // namespace
