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
  EXPECT_EQ(entries, (std::vector<Entry>{{1, "org.broody.next"},
                                         {2, "Zorp  and friends "},
                                         {10, "m=7_a=3"},
                                         {-4, "negative"},
                                         {0, ""},
                                         {13, "m=10"},
                                         {11, "last line without a break"}}));
  ASSERT_EQ(log.lines.size(), 4u);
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

}  // namespace
