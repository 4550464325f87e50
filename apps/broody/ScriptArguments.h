#pragma once

#include <cstdint>
#include <string>

// Reads one word of a script line as a command's argument. A word is taken
// whole or not at all: no blank before it, nothing after it (not even a NUL
// byte inside it), and no value out of its range.
class ScriptArguments {
 public:
  // A finite decimal number, as strtod reads it.
  static bool parseNumber(const std::string& s, double& out);
  // A number within the float range the canvas uses (at most 1e30 either way).
  static bool parseFloat(const std::string& s, float& out);
  // A decimal whole number from min to max.
  static bool parseInt(const std::string& s, long long min, long long max, long long& out);
  // YYYY-MM-DDTHH:MM:SS in the local time zone (TZ), as seconds since the
  // epoch; a date or a local time that does not exist is refused.
  static bool parseClock(const std::string& s, int64_t& out);
};
