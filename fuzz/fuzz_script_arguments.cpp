// Feeds arbitrary words to the script commands' argument readers: the first
// byte picks the reader, the rest is the word. A word is taken only when it
// is exactly the text of a value in range, and that value's own text reads
// back as the same value.
#include <cinttypes>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "ScriptArguments.h"

namespace {

void check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "fuzz_script_arguments: %s\n", what);
  std::abort();
}

bool digits(const std::string& s, size_t from) {
  if (from >= s.size()) return false;
  for (size_t i = from; i < s.size(); ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

// An optional sign, then decimal digits only.
bool wholeNumberText(const std::string& s) {
  return digits(s, s.empty() || (s[0] != '+' && s[0] != '-') ? 0 : 1);
}

enum class Reader { Number, Float, Int, Clock, Count };

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // A zone with summer time, so that the hour skipped in spring and the one
  // repeated in autumn are reached.
  setenv("TZ", "Europe/Berlin", 1);
  tzset();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  auto reader = static_cast<Reader>(data[0] % static_cast<int>(Reader::Count));
  const std::string word(reinterpret_cast<const char*>(data + 1), size - 1);
  switch (reader) {
    case Reader::Number:
    case Reader::Float: {
      double v = 0;
      float f = 0;
      bool taken = reader == Reader::Number ? ScriptArguments::parseNumber(word, v)
                                            : ScriptArguments::parseFloat(word, f);
      if (!taken) return 0;
      if (reader == Reader::Float) {
        v = f;
        check(std::fabs(f) <= 1e30f, "a float beyond the canvas range");
      }
      check(std::isfinite(v), "a number that is not finite");
      check(word.find('\0') == std::string::npos, "a word with a NUL inside taken");
      char text[64];
      std::snprintf(text, sizeof text, "%.17g", v);
      double again = 0;
      check(ScriptArguments::parseNumber(text, again) && again == v,
            "a number's own text reads back otherwise");
      break;
    }
    case Reader::Int: {
      long long n = 0;
      constexpr long long kMin = INT32_MIN, kMax = 4294967295LL;
      if (!ScriptArguments::parseInt(word, kMin, kMax, n)) return 0;
      check(n >= kMin && n <= kMax, "a whole number out of its range");
      check(wholeNumberText(word), "a word that is not a whole number taken");
      long long again = 0;
      check(ScriptArguments::parseInt(std::to_string(n), kMin, kMax, again) && again == n,
            "a whole number's own text reads back otherwise");
      break;
    }
    case Reader::Clock: {
      int64_t t = 0;
      if (!ScriptArguments::parseClock(word, t)) return 0;
      std::time_t when = static_cast<std::time_t>(t);
      std::tm local{};
      check(localtime_r(&when, &local) != nullptr, "a time the calendar cannot show");
      char text[64];
      std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", local.tm_year + 1900,
                    local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
      check(word == text, "a local time taken that the clock shows otherwise");
      break;
    }
    case Reader::Count:
      break;
  }
  return 0;
}
