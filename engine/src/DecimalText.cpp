#include "engine/DecimalText.h"

#if !defined(__cpp_lib_to_chars)
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#endif

namespace engine {

#if defined(__cpp_lib_to_chars)

std::from_chars_result decimalFromChars(const char* first, const char* last, double& out) {
  return std::from_chars(first, last, out);
}

std::from_chars_result decimalFromChars(const char* first, const char* last, float& out) {
  return std::from_chars(first, last, out);
}

std::to_chars_result decimalToChars(char* first, char* last, float value) {
  return std::to_chars(first, last, value);
}

#else

namespace {

// strtod and strtof read what from_chars reads and more: leading blanks, a
// plus sign, hex. Those are refused first. The program never sets a locale,
// so the decimal mark is the point.
template <typename T, typename Parse>
std::from_chars_result readDecimal(const char* first, const char* last, T& out, Parse parse) {
  const char* p = first;
  if (p != last && *p == '-') ++p;
  if (p == last || std::isspace(static_cast<unsigned char>(*p)) || *p == '+' ||
      (*p == '0' && p + 1 != last && (p[1] == 'x' || p[1] == 'X')))
    return {first, std::errc::invalid_argument};
  std::string text(first, last);
  char* end = nullptr;
  errno = 0;
  T value = parse(text.c_str(), &end);
  if (end == text.c_str()) return {first, std::errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
  out = value;
  return {stop, std::errc()};
}

}  // namespace

std::from_chars_result decimalFromChars(const char* first, const char* last, double& out) {
  return readDecimal(first, last, out, [](const char* s, char** e) { return std::strtod(s, e); });
}

std::from_chars_result decimalFromChars(const char* first, const char* last, float& out) {
  return readDecimal(first, last, out, [](const char* s, char** e) { return std::strtof(s, e); });
}

// Nine significant digits always read back as the same float; the fewest
// that do are the shortest text.
std::to_chars_result decimalToChars(char* first, char* last, float value) {
  char text[32];
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
    if (std::strtof(text, nullptr) == value || value != value) break;
  }
  std::size_t size = std::strlen(text);
  if (static_cast<std::size_t>(last - first) < size) return {last, std::errc::value_too_large};
  std::memcpy(first, text, size);
  return {first + size, std::errc()};
}

#endif

}  // namespace engine
