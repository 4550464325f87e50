#pragma once

#include <string>
#include <string_view>

// Conversions between standard UTF-8 and the UTF-16 that Java strings hold.
// The JVM's own UTF-8 functions speak modified UTF-8 (a character outside the
// basic plane becomes two 3-byte halves), so the bridge converts by itself.
class Utf16 {
 public:
  // Malformed UTF-8 (stray or missing continuation bytes, overlong forms,
  // encoded surrogates, values above U+10FFFF) becomes U+FFFD per bad byte.
  static std::u16string fromUtf8(std::string_view text);
  // A surrogate pair becomes one 4-byte sequence; a lone surrogate, U+FFFD.
  static std::string toUtf8(std::u16string_view text);
};
