#include "ScriptArguments.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <ctime>

namespace {

// The C readers stop at a NUL byte, so a word must not hold one, and must
// not start with the blanks they would skip.
bool readable(const std::string& s) {
  return !s.empty() && !std::isspace(static_cast<unsigned char>(s[0])) &&
         s.find('\0') == std::string::npos;
}

}  // namespace

bool ScriptArguments::parseNumber(const std::string& s, double& out) {
  if (!readable(s)) return false;
  char* end = nullptr;
  errno = 0;
  double v = std::strtod(s.c_str(), &end);
  if (*end != '\0' || errno != 0 || !std::isfinite(v)) return false;
  out = v;
  return true;
}

bool ScriptArguments::parseFloat(const std::string& s, float& out) {
  double v = 0;
  if (!parseNumber(s, v) || std::fabs(v) > 1e30) return false;
  out = static_cast<float>(v);
  return true;
}

bool ScriptArguments::parseInt(const std::string& s, long long min, long long max, long long& out) {
  if (!readable(s)) return false;
  char* end = nullptr;
  errno = 0;
  long long v = std::strtoll(s.c_str(), &end, 10);
  if (*end != '\0' || errno != 0 || v < min || v > max) return false;
  out = v;
  return true;
}

bool ScriptArguments::parseClock(const std::string& s, int64_t& out) {
  static const char kShape[] = "dddd-dd-ddTdd:dd:dd";
  if (s.size() != sizeof kShape - 1) return false;
  for (size_t i = 0; i < s.size(); ++i) {
    bool digit = std::isdigit(static_cast<unsigned char>(s[i])) != 0;
    if (kShape[i] == 'd' ? !digit : s[i] != kShape[i]) return false;
  }
  auto num = [&](size_t at, size_t len) { return std::atoi(s.substr(at, len).c_str()); };
  std::tm tm{};
  tm.tm_year = num(0, 4) - 1900;
  tm.tm_mon = num(5, 2) - 1;
  tm.tm_mday = num(8, 2);
  tm.tm_hour = num(11, 2);
  tm.tm_min = num(14, 2);
  tm.tm_sec = num(17, 2);
  tm.tm_isdst = -1;
  if (tm.tm_mon < 0 || tm.tm_mon > 11 || tm.tm_mday < 1 || tm.tm_hour > 23 || tm.tm_min > 59 ||
      tm.tm_sec > 59)
    return false;
  std::tm asked = tm;
  tzset();
  time_t t = mktime(&tm);
  if (t == static_cast<time_t>(-1)) return false;
  // mktime rolls 31 April over into May, and 02:30 on the night summer time
  // starts over to 03:30: such a date or local time does not exist.
  if (tm.tm_mday != asked.tm_mday || tm.tm_mon != asked.tm_mon || tm.tm_year != asked.tm_year ||
      tm.tm_hour != asked.tm_hour || tm.tm_min != asked.tm_min)
    return false;
  out = static_cast<int64_t>(t);
  return true;
}
