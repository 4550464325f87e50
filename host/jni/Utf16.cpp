/*
 * Converts in one pass each way, with engine::Utf8 reading and writing the UTF-8 side and the
 * surrogate arithmetic done here.
 */
#include "jni/Utf16.h"

#include "engine/Utf8.h"

using engine::Utf8;

namespace {

bool isHighSurrogate(char16_t u) {
  return u >= 0xD800 && u <= 0xDBFF;
}
bool isLowSurrogate(char16_t u) {
  return u >= 0xDC00 && u <= 0xDFFF;
}

}  // namespace

std::u16string Utf16::fromUtf8(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    Utf8::Char c = Utf8::decode(text, i);
    // The decoder's length moves the index on, so it must be at least 1 for the loop to end.
    i += c.length;
    char32_t cp = c.code;
    if (cp < 0x10000) {
      out += static_cast<char16_t>(cp);
    } else {
      // U+1F600 leaves 0xF600: the top bits 0x3D give 0xD83D, the low ten bits 0x200 give 0xDE00.
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    }
  }
  return out;
}

std::string Utf16::toUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t u = text[i];
    if (isHighSurrogate(u) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
      char32_t cp = 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      Utf8::append(out, cp);
      ++i;
    } else {
      // A lone surrogate has no UTF-8 form and is written as U+FFFD.
      Utf8::append(out, u);
    }
  }
  return out;
}
