/*
 * Checks the conversion between UTF-8 and UTF-16 both ways: good text must survive the round trip,
 * and bad text must turn into U+FFFD without losing its neighbours.
 */
#include <gtest/gtest.h>

#include "jni/Utf16.h"

namespace {

TEST(Utf16, WellFormedTextRoundTripsThroughEveryEncodingLength) {
  // The explicit lengths keep the zero character inside the last text.
  struct Case {
    std::string utf8;
    std::u16string utf16;
  } cases[] = {
      {"abc", u"abc"},
      {"\xC3\xA9", u"\u00E9"},
      {"\xE3\x81\xAD", u"\u306D"},
      {"\xF0\x9F\x98\x80", u"\xD83D\xDE00"},
      {"\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},
      {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf16::fromUtf8(c.utf8), c.utf16) << c.utf8;
    EXPECT_EQ(Utf16::toUtf8(c.utf16), c.utf8) << c.utf8;
  }
}

TEST(Utf16, MalformedInputBecomesReplacementCharacters) {
  // In these cases each bad byte or lone surrogate gets a replacement of its own: the three bytes
  // ED A0 80 give three, not one.
  const std::u16string r = u"\uFFFD";
  EXPECT_EQ(Utf16::fromUtf8("a\x80z"), u"a" + r + u"z");                  // stray continuation
  EXPECT_EQ(Utf16::fromUtf8("a\xE3\x81"), u"a" + r + r);                  // cut short
  EXPECT_EQ(Utf16::fromUtf8("\xC0\xAF"), r + r);                          // overlong
  EXPECT_EQ(Utf16::fromUtf8("\xED\xA0\x80"), r + r + r);                  // encoded surrogate
  EXPECT_EQ(Utf16::fromUtf8("\xF4\x90\x80\x80"), r + r + r + r);          // above U+10FFFF
  EXPECT_EQ(Utf16::toUtf8(u"a\xD800"), "a\xEF\xBF\xBD");                  // high, at the end
  EXPECT_EQ(Utf16::toUtf8(u"\xDC00\xD83D"), "\xEF\xBF\xBD\xEF\xBF\xBD");  // reversed pair
}

}  // namespace
