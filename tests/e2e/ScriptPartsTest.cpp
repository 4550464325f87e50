/*
 * Checks the two text helpers of the scripts directly, without running a script: ScriptLine cuts a
 * line into words, and ScriptJson writes a value as one line of JSON. The cases fix what script
 * writers and readers of the output rely on, such as quoting, comments, escapes, invalid UTF-8 and
 * the form of numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptJson.h"
#include "ScriptLine.h"

namespace {

using Words = std::vector<std::string>;

// Quotes join to the text around them, so ab"c d"e is the one word "abc de", and "" gives an empty
// word instead of none. Outside quotes a # ends the line even without a blank before it, and \r
// counts as a blank.
TEST(ScriptLine, SplitsAtBlanksWithQuotesEscapesAndComments) {
  const struct {
    const char* line;
    Words words;
  } cases[] = {
      {"", {}},
      {"   # only a comment", {}},
      {"tap 10 20", {"tap", "10", "20"}},
      {"\ttap\t 10   20 \r", {"tap", "10", "20"}},
      {"find text \"two words\"", {"find", "text", "two words"}},
      {R"(save set k string "a \"q\" b\\c\nd")", {"save", "set", "k", "string", "a \"q\" b\\c\nd"}},
      {"save set k string \"\"", {"save", "set", "k", "string", ""}},
      {"find text ab\"c d\"e", {"find", "text", "abc de"}},
      {"find text \"# kept\" # dropped", {"find", "text", "# kept"}},
      {"frames 3#no blank needed", {"frames", "3"}},
      {"find text \"ひよこ 2\"", {"find", "text", "ひよこ 2"}},
  };
  for (const auto& c : cases) {
    // The old content proves that split replaces the words and does not append, even for an empty
    // line.
    Words words{"stale"};
    std::string error;
    EXPECT_TRUE(ScriptLine::split(c.line, words, error)) << c.line;
    EXPECT_EQ(words, c.words) << c.line;
  }
}

TEST(ScriptLine, RejectsUnterminatedQuotesAndUnknownEscapes) {
  // The second line ends in a lone backslash inside the quotes, so there is nothing left to escape
  // and no closing quote.
  for (const char* line : {"find text \"open", "find text \"ends in \\", "find text \"a\\tb\""}) {
    Words words;
    std::string error;
    EXPECT_FALSE(ScriptLine::split(line, words, error)) << line;
    EXPECT_FALSE(error.empty()) << line;
  }
}

std::string quoted(const std::string& text) {
  return ScriptJson::line(Json(text));
}

TEST(ScriptJson, EscapesQuotesBackslashesAndControlCharactersAndKeepsUtf8) {
  EXPECT_EQ(quoted("plain"), R"("plain")");
  EXPECT_EQ(quoted("a\"b\\c/d"), R"("a\"b\\c/d")");
  EXPECT_EQ(quoted("\n\r\t\b\f"), R"("\n\r\t\b\f")");
  EXPECT_EQ(quoted(std::string("\x01\x1f\x7f", 3)), "\"\\u0001\\u001f\x7f\"");
  // The explicit length keeps the text after the NUL, which a plain literal would lose.
  EXPECT_EQ(quoted(std::string("nul\0in", 6)), R"("nul\u0000in")");
  EXPECT_EQ(quoted("ひよこ 😀"), "\"ひよこ 😀\"");
}

// The start of a valid sequence that breaks off counts once; otherwise each bad byte counts. In f4
// 90 80 80, 90 can't follow f4, so all four bytes are replaced one by one.
TEST(ScriptJson, WritesBytesThatAreNotUtf8AsReplacementCharacters) {
  const std::string r = "\xEF\xBF\xBD";  // U+FFFD, written as it is
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"\xff", r},
      {"a\xe3\x81", "a" + r},               // a cut-off sequence is one replacement
      {"\xe3\x81z", r + "z"},               // also before more text
      {"\xc0\xaf", r + r},                  // an overlong slash
      {"\xed\xa0\x80", r + r + r},          // a surrogate
      {"\xf4\x90\x80\x80", r + r + r + r},  // past U+10FFFF
  };
  for (const auto& c : cases) EXPECT_EQ(quoted(c.in), "\"" + c.out + "\"") << c.in;
}

TEST(ScriptJson, KeepsMemberOrderAndWritesFloatsAsTheirShortestText) {
  // Values must go through number as floats to get the short text: 0.1f gives 0.1, where its exact
  // value as a double would need many more digits. Negative zero loses its sign, and infinity
  // becomes null.
  auto n = ScriptJson::number;
  Json json = {
      {"z", Json::array({1, n(0.1f), n(-0.0f), n(320.5f), n(1.0f / 3), n(640.0f), n(1e-7f)})},
      {"b", Json::object()},
      {"c", Json::array()},
      {"d", true},
      {"e", nullptr},
      {"f", n(1.0f / 0.0f)},
      {"g", static_cast<int64_t>(-2147483648LL)},
  };
  // Floats say that they are floats: 640.0, where the whole number 1 is an int.
  EXPECT_EQ(ScriptJson::line(json),
            R"({"z":[1,0.1,0.0,320.5,0.33333334,640.0,1e-07],"b":{},"c":[],"d":true,"e":null,)"
            R"("f":null,"g":-2147483648})");
}

}  // namespace
