/*
 * Derives the player's country and time zone and describes the system and machine. The parsing
 * works on plain strings, while the functions that read this machine gather the environment
 * variables, the two time-zone sources under /etc and the uname fields. A source that is missing
 * or unreadable turns into an empty string, which the parsers pass over on the way to the next
 * source and finally to a fixed fallback.
 */
#include "desktop/DesktopDeviceInfo.h"

#include <sys/utsname.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

bool isLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// "ll_CC.codeset@modifier" -> "CC"; empty when the locale names no country.
std::string countryOf(const std::string& locale) {
  size_t underscore = locale.find('_');
  if (underscore == std::string::npos) return {};
  size_t end = locale.find_first_of(".@", underscore + 1);
  // For "pt_BR.UTF-8" the underscore is at 2 and the dot at 5, so 5 - 2 - 1 = 2 characters are
  // taken. With no codeset or modifier, npos as the count takes the rest.
  std::string region =
      locale.substr(underscore + 1, end == std::string::npos ? end : end - underscore - 1);
  // A region such as "419" in "es_419" is dropped here, so the caller moves on to its next locale.
  if (region.size() != 2 || !isLetter(region[0]) || !isLetter(region[1])) return {};
  for (char& c : region)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return region;
}

// The part of a path after ".../zoneinfo/", without the posix/ or right/
// variant folders; empty when the path is not inside zoneinfo.
std::string zoneFromPath(const std::string& path) {
  static const std::string kMarker = "zoneinfo/";
  size_t at = path.rfind(kMarker);
  if (at == std::string::npos) return {};
  std::string zone = path.substr(at + kMarker.size());
  // The marker is gone by now, so "/usr/share/zoneinfo/posix/Asia/Tokyo" arrives as
  // "posix/Asia/Tokyo" and leaves as "Asia/Tokyo".
  for (const char* variant : {"posix/", "right/"}) {
    std::string v = variant;
    if (zone.compare(0, v.size(), v) == 0) zone = zone.substr(v.size());
  }
  return zone;
}

// A database name: letters, digits, '_', '-', '+' and '/', with a '/' or no
// digit at all ("Asia/Tokyo", "UTC", "Etc/GMT+9"; not "JST-9").
bool isZoneName(const std::string& s) {
  if (s.empty()) return false;
  bool slash = false, digit = false, letter = false;
  for (char c : s) {
    if (c == '/') {
      slash = true;
    } else if (c >= '0' && c <= '9') {
      digit = true;
    } else if (isLetter(c)) {
      letter = true;
    } else if (c != '_' && c != '-' && c != '+') {
      return false;
    }
  }
  return letter && (slash || !digit);
}

std::string trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

std::string env(const char* name) {
  const char* v = std::getenv(name);
  // getenv gives null for an unset variable, and a std::string must not be built from null.
  return v ? v : "";
}

}  // namespace

std::string DesktopDeviceInfo::countryFromLocales(const std::vector<std::string>& locales) {
  for (const std::string& locale : locales) {
    std::string country = countryOf(locale);
    if (!country.empty()) return country;
  }
  return "US";
}

std::string DesktopDeviceInfo::timeZoneFrom(const std::string& tz, const std::string& timezoneFile,
                                            const std::string& localtimeTarget) {
  std::string value = tz;
  // The colon goes before the slash test, so ":/usr/share/zoneinfo/Asia/Tokyo" is still recognised
  // as a path.
  if (!value.empty() && value[0] == ':') value = value.substr(1);
  if (!value.empty() && value[0] == '/') value = zoneFromPath(value);
  if (isZoneName(value)) return value;
  // Without a newline, find gives npos and the whole text is kept.
  std::string fromFile = trim(timezoneFile.substr(0, timezoneFile.find('\n')));
  if (isZoneName(fromFile)) return fromFile;
  std::string fromLink = zoneFromPath(localtimeTarget);
  if (isZoneName(fromLink)) return fromLink;
  return "UTC";
}

std::string DesktopDeviceInfo::userCountry() {
  return countryFromLocales({env("LC_ALL"), env("LC_MESSAGES"), env("LANG")});
}

std::string DesktopDeviceInfo::userTimeZone() {
  std::string file;
  std::ifstream in("/etc/timezone");
  if (in) std::getline(in, file);
  std::error_code ec;
  // The error_code overload reports a missing path, or one that is no link, through ec instead of
  // throwing.
  std::filesystem::path link = std::filesystem::read_symlink("/etc/localtime", ec);
  return timeZoneFrom(env("TZ"), file, ec ? std::string() : link.string());
}

std::string DesktopDeviceInfo::systemName() {
  utsname u{};
  if (uname(&u) != 0) return "Linux";
  return u.sysname;
}

std::string DesktopDeviceInfo::osVersion() {
  utsname u{};
  if (uname(&u) != 0) return "unknown";
  return std::string(u.sysname) + " " + u.release;
}

std::string DesktopDeviceInfo::deviceName() {
  utsname u{};
  if (uname(&u) != 0) return "unknown";
  return u.machine;
}
