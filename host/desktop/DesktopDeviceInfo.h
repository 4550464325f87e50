#pragma once

#include <string>
#include <vector>

// What the desktop tells about the player's device: country, time zone,
// system and machine.
class DesktopDeviceInfo {
 public:
  // The upper-case country of the first locale that names one
  // ("ll_CC.UTF-8@modifier" -> "CC"); "US" when none does ("C", "POSIX",
  // unset, a numeric region).
  static std::string countryFromLocales(const std::vector<std::string>& locales);
  // The time-zone database name from the first source that gives one: the TZ
  // value (":Area/City", "Area/City" or a path into zoneinfo; a POSIX rule
  // like "JST-9" names no zone), the first line of /etc/timezone, the target
  // of the /etc/localtime link (".../zoneinfo/Area/City"). "UTC" otherwise.
  static std::string timeZoneFrom(const std::string& tz, const std::string& timezoneFile,
                                  const std::string& localtimeTarget);

  // The same, read from this machine: LC_ALL, LC_MESSAGES, LANG in that order.
  static std::string userCountry();
  static std::string userTimeZone();
  // The kernel's name, "Linux".
  static std::string systemName();
  // The kernel's name and release, "Linux 6.1.0-18-amd64".
  static std::string osVersion();
  // The machine type, "x86_64": unlike the host name it says nothing about
  // the player, and it goes into support mails.
  static std::string deviceName();
};
