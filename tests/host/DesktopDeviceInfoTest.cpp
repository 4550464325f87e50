/*
 * Checks how DesktopDeviceInfo works out the user's country and time zone, with every input handed
 * over as a plain string, so the results don't depend on the machine's own settings. A failing
 * case prints its inputs joined by "|".
 */
#include <gtest/gtest.h>

#include "desktop/DesktopDeviceInfo.h"

namespace {

// A locale without a two-letter region is passed over: "C.UTF-8" gives way to "en_GB.UTF-8", and
// "es_419.UTF-8" leaves only the default, US. Lower case is raised, so "fr_ca" gives CA.
TEST(DesktopDeviceInfo, TheCountryComesFromTheFirstLocaleThatNamesOne) {
  struct Case {
    std::vector<std::string> locales;  // LC_ALL, LC_MESSAGES, LANG
    std::string country;
  } cases[] = {
      {{"", "", "ja_JP.UTF-8"}, "JP"},
      {{"pt_BR.UTF-8", "", "ja_JP.UTF-8"}, "BR"},
      {{"C.UTF-8", "", "en_GB.UTF-8"}, "GB"},
      {{"", "de_AT@euro", ""}, "AT"},
      {{"", "", "sr_RS.UTF-8@latin"}, "RS"},
      {{"", "", "fr_ca"}, "CA"},
      {{"", "", "es_419.UTF-8"}, "US"},
      {{"C", "", "POSIX"}, "US"},
      {{"", "", ""}, "US"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DesktopDeviceInfo::countryFromLocales(c.locales), c.country)
        << c.locales[0] << "|" << c.locales[1] << "|" << c.locales[2];
}

// "JST-9" is a rule and no zone name, so the file decides. A leading colon and everything up to
// "zoneinfo/" or "zoneinfo/posix/" is dropped.
TEST(DesktopDeviceInfo, TheTimeZoneComesFromTzThenTheTimezoneFileThenTheLocaltimeLink) {
  struct Case {
    std::string tz, file, link, zone;
  } cases[] = {
      {"Asia/Tokyo", "Europe/Paris\n", "", "Asia/Tokyo"},
      {":Europe/Paris", "", "", "Europe/Paris"},
      {":/usr/share/zoneinfo/America/New_York", "", "", "America/New_York"},
      {"UTC", "", "", "UTC"},
      {"Etc/GMT+9", "", "", "Etc/GMT+9"},
      {"JST-9", "Asia/Tokyo\n", "", "Asia/Tokyo"},
      {"", "  Europe/Berlin \nsecond line\n", "", "Europe/Berlin"},
      {"", "", "/usr/share/zoneinfo/posix/Europe/Berlin", "Europe/Berlin"},
      {"", "", "../usr/share/zoneinfo/Australia/Sydney", "Australia/Sydney"},
      {"", "", "/etc/elsewhere", "UTC"},
      {"", "", "", "UTC"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DesktopDeviceInfo::timeZoneFrom(c.tz, c.file, c.link), c.zone)
        << c.tz << "|" << c.file << "|" << c.link;
}

}  // namespace
