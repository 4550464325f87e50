/*
 * Checks UTF-8 decoding and encoding against tables of byte sequences at the edges of each length
 * and range. Decoding is driven over whole strings, so the tables pin down both the code found and
 * how far the reader moves on, which matters most after malformed bytes. Encoding is checked by
 * exact bytes and by decoding the result again.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Utf8.h"

namespace {

using engine::Utf8;

// A length tells an error from real text: a bad byte gives R with length 1, while a properly
// encoded U+FFFD gives R with length 3.
constexpr char32_t R = Utf8::kReplacement;

// The whole text as characters: each code with the bytes it took.
std::vector<std::pair<char32_t, size_t>> decodeAll(const std::string& text) {
  std::vector<std::pair<char32_t, size_t>> out;
  for (size_t at = 0; at < text.size();) {
    Utf8::Char c = Utf8::decode(text, at);
    out.emplace_back(c.code, c.length);
    // The decoder's length alone moves the loop on, so a length of 0 for any input would hang the
    // test.
    at += c.length;
  }
  return out;
}

// A broken sequence costs one byte at a time, so a good character right behind it is not
// swallowed. In E3 81 E3 81 82 the first two bytes give one R each, and the last three decode as
// 0x3042.
TEST(Utf8, DecodesEachByteThatStartsNoWellFormedSequenceAsOneReplacement) {
  const struct {
    const char* what;
    std::string text;
    std::vector<std::pair<char32_t, size_t>> chars;
  } cases[] = {
      {"nothing", "", {}},
      {"ascii and nul", std::string("a\0\x7f", 3), {{'a', 1}, {0, 1}, {0x7F, 1}}},
      {"lowest two-byte", "\xC2\x80", {{0x80, 2}}},
      {"highest two-byte", "\xDF\xBF", {{0x7FF, 2}}},
      {"lowest three-byte", "\xE0\xA0\x80", {{0x800, 3}}},
      {"last before the surrogates", "\xED\x9F\xBF", {{0xD7FF, 3}}},
      {"first after the surrogates", "\xEE\x80\x80", {{0xE000, 3}}},
      {"highest three-byte", "\xEF\xBF\xBF", {{0xFFFF, 3}}},
      {"a real replacement character", "\xEF\xBF\xBD", {{R, 3}}},
      {"lowest four-byte", "\xF0\x90\x80\x80", {{0x10000, 4}}},
      {"highest code point", "\xF4\x8F\xBF\xBF", {{0x10FFFF, 4}}},
      {"stray continuation", "a\x80z", {{'a', 1}, {R, 1}, {'z', 1}}},
      {"bytes that never occur", "\xFE\xFF", {{R, 1}, {R, 1}}},
      {"overlong slash", "\xC0\xAF", {{R, 1}, {R, 1}}},
      {"overlong two-byte C1", "\xC1\xBF", {{R, 1}, {R, 1}}},
      {"overlong three-byte", "\xE0\x9F\xBF", {{R, 1}, {R, 1}, {R, 1}}},
      {"overlong four-byte", "\xF0\x8F\xBF\xBF", {{R, 1}, {R, 1}, {R, 1}, {R, 1}}},
      {"high surrogate", "\xED\xA0\x80", {{R, 1}, {R, 1}, {R, 1}}},
      {"low surrogate", "\xED\xBF\xBF", {{R, 1}, {R, 1}, {R, 1}}},
      {"past U+10FFFF", "\xF4\x90\x80\x80", {{R, 1}, {R, 1}, {R, 1}, {R, 1}}},
      {"F5 lead", "\xF5\x80\x80\x80", {{R, 1}, {R, 1}, {R, 1}, {R, 1}}},
      {"two-byte cut short at the end", "\xC3", {{R, 1}}},
      {"three-byte cut short at the end", "a\xE3\x81", {{'a', 1}, {R, 1}, {R, 1}}},
      {"four-byte cut short at the end", "\xF0\x9F\x98", {{R, 1}, {R, 1}, {R, 1}}},
      {"cut short by a letter", "\xE3\x81z", {{R, 1}, {R, 1}, {'z', 1}}},
      {"cut short by a new lead", "\xE3\x81\xE3\x81\x82", {{R, 1}, {R, 1}, {0x3042, 3}}},
  };
  for (const auto& c : cases) EXPECT_EQ(decodeAll(c.text), c.chars) << c.what;
}

TEST(Utf8, AppendWritesTheShortestFormThatDecodesBack) {
  const struct {
    char32_t code;
    const char* bytes;
  } cases[] = {
      {0x41, "A"},
      {0x7F, "\x7F"},
      {0x80, "\xC2\x80"},
      {0x7FF, "\xDF\xBF"},
      {0x800, "\xE0\xA0\x80"},
      {0xFFFF, "\xEF\xBF\xBF"},
      {0x10000, "\xF0\x90\x80\x80"},
      {0x1F600, "\xF0\x9F\x98\x80"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF"},
  };
  for (const auto& c : cases) {
    // Starting from a non-empty string shows that append keeps what is there, and lets decode
    // start at offset 1 instead of 0.
    std::string out = "x";
    Utf8::append(out, c.code);
    EXPECT_EQ(out, std::string("x") + c.bytes) << std::hex << static_cast<uint32_t>(c.code);
    Utf8::Char back = Utf8::decode(out, 1);
    EXPECT_EQ(back.code, c.code);
    EXPECT_EQ(back.length, out.size() - 1);
  }
}

// Covers both ends of the surrogate range, the first value past 0x10FFFF and the largest 32-bit
// value. For each, append still writes three bytes, the encoded U+FFFD, instead of leaving the
// string empty.
TEST(Utf8, AppendWritesAReplacementForWhatHasNoUtf8Form) {
  for (char32_t code :
       {char32_t{0xD800}, char32_t{0xDFFF}, char32_t{0x110000}, char32_t{0xFFFFFFFF}}) {
    std::string out;
    Utf8::append(out, code);
    EXPECT_EQ(out, "\xEF\xBF\xBD") << std::hex << static_cast<uint32_t>(code);
  }
}

}  // namespace
