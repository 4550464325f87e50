/*
 * Feeds the config reader text directly through parse and files through load, and compares the
 * number and text pairs that come out. LogCapture stands beside most checks because a bad line or
 * file is meant to be skipped with a log line, not to stop the reading. Two tests go past
 * kMaxBytes to pin down where reading ends.
 */
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "TempFolder.h"
#include "desktop/RemoteConfigFile.h"

namespace {

using Entry = RemoteConfigFile::Entry;

TEST(RemoteConfigFile, GoodLinesAreKeptInOrderAndEveryBadOneIsLoggedOnce) {
  LogCapture log;
  std::vector<Entry> entries = RemoteConfigFile::parse(
      "# the newest app\n"
      "\n"
      "   \t\n"
      "1 org.broody.next\n"
      "2 Zorp  and friends \r\n"
      "10 m=7_a=3\n"
      "  # indented comment\n"
      "-4 negative\n"
      "0\n"
      "13\tm=10\n"
      "x1 letters first\n"
      "1.5 fraction\n"
      "12x glued\n"
      "99999999999 too big\n"
      "11 last line without a break");
  // Only the carriage return is cut from the end of a line: the space before it in entry 2 stays,
  // as do the double spaces inside. A number alone gives an empty text.
  EXPECT_EQ(entries, (std::vector<Entry>{{1, "org.broody.next"},
                                         {2, "Zorp  and friends "},
                                         {10, "m=7_a=3"},
                                         {-4, "negative"},
                                         {0, ""},
                                         {13, "m=10"},
                                         {11, "last line without a break"}}));
  ASSERT_EQ(log.lines.size(), 4u);
  // Comments and blank lines count towards the line number, so the first bad line, "x1 letters
  // first", is number 11.
  EXPECT_NE(log.lines[0].find("line 11"), std::string::npos) << log.lines[0];
}

TEST(RemoteConfigFile, AMissingFileGivesNothingAndOneLogLine) {
  TempFolder dir;
  LogCapture log;
  EXPECT_TRUE(RemoteConfigFile::load((dir.path() / "absent.txt").string()).empty());
  EXPECT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(RemoteConfigFile::load(dir.write("c.txt", "0 1.4.0\n").string()),
            (std::vector<Entry>{{0, "1.4.0"}}));
}

TEST(RemoteConfigFile, AnEndlessDeviceIsReadOnlyAsFarAsTheBound) {
  LogCapture log;
  // The device never reports an end, so without a bound this call would not return.
  EXPECT_TRUE(RemoteConfigFile::load("/dev/zero").empty());
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("longer than"), std::string::npos) << log.lines[0];
}

TEST(RemoteConfigFile, ALongFileIsCutAtItsLastWholeLineWithinTheBound) {
  TempFolder dir;
  std::string line = "1 org.broody.app\n";  // 17 bytes
  std::string text;
  while (text.size() <= RemoteConfigFile::kMaxBytes) text += line;
  LogCapture log;
  std::vector<Entry> entries = RemoteConfigFile::load(dir.write("long.txt", text).string());
  // The text exceeds the bound by at most one line, and the division rounds down to whole lines: a
  // bound of 100 would mean 102 bytes written and 5 entries kept.
  EXPECT_EQ(entries.size(), RemoteConfigFile::kMaxBytes / line.size());
  EXPECT_EQ(entries.back(), (Entry{1, "org.broody.app"}));
  EXPECT_EQ(log.lines.size(), 1u);
}

TEST(RemoteConfigFile, ASkippedLineIsLoggedEscapedAndShort) {
  LogCapture log;
  // The third line holds kMaxLoggedBytes - 1 single-byte characters before the two-byte é, so the
  // cut falls between the two bytes of é.
  RemoteConfigFile::parse(std::string("x\x01\x1b[31m\\red\x7f\0end\n", 17) + "y" +
                          std::string(5000, 'z') + "\n" + "w" +
                          std::string(RemoteConfigFile::kMaxLoggedBytes - 2, 'a') + "\xC3\xA9\n");
  ASSERT_EQ(log.lines.size(), 3u);
  EXPECT_NE(log.lines[0].find("x\\x01\\x1b[31m\\\\red\\x7f\\x00end"), std::string::npos)
      << log.lines[0];
  for (const std::string& l : log.lines) {
    EXPECT_LT(l.size(), RemoteConfigFile::kMaxLoggedBytes + 40) << l;
    // The cast keeps bytes from 0x80 up, which may be negative as char, from passing for control
    // characters.
    for (char c : l) EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 || c == 0x7F) << l;
  }
  // A character that straddles the cut is left out whole.
  EXPECT_NE(log.lines[2].find("aaa..."), std::string::npos) << log.lines[2];
}

}  // namespace
