#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "JsonWriter.h"
#include "ScriptLine.h"

namespace {

using Words = std::vector<std::string>;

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
    Words words{"stale"};
    std::string error;
    EXPECT_TRUE(ScriptLine::split(c.line, words, error)) << c.line;
    EXPECT_EQ(words, c.words) << c.line;
  }
}

TEST(ScriptLine, RejectsUnterminatedQuotesAndUnknownEscapes) {
  for (const char* line : {"find text \"open", "find text \"ends in \\", "find text \"a\\tb\""}) {
    Words words;
    std::string error;
    EXPECT_FALSE(ScriptLine::split(line, words, error)) << line;
    EXPECT_FALSE(error.empty()) << line;
  }
}

TEST(JsonWriter, EscapesQuotesBackslashesAndControlCharactersAndKeepsUtf8) {
  EXPECT_EQ(JsonWriter::quote("plain"), R"("plain")");
  EXPECT_EQ(JsonWriter::quote("a\"b\\c"), R"("a\"b\\c")");
  EXPECT_EQ(JsonWriter::quote("\n\r\t\b\f"), R"("\n\r\t\b\f")");
  EXPECT_EQ(JsonWriter::quote(std::string("\x01\x1f\x7f", 3)), "\"\\u0001\\u001f\x7f\"");
  EXPECT_EQ(JsonWriter::quote(std::string("nul\0in", 6)), R"("nul\u0000in")");
  EXPECT_EQ(JsonWriter::quote("ひよこ 😀"), "\"ひよこ 😀\"");
}

TEST(JsonWriter, ReplacesBytesThatAreNotUtf8) {
  const struct {
    std::string in;
    const char* out;
  } cases[] = {
      {"\xff", R"("\ufffd")"},
      {"a\xe3\x81", R"("a\ufffd\ufffd")"},                    // a cut-off sequence
      {"\xc0\xaf", R"("\ufffd\ufffd")"},                      // an overlong slash
      {"\xed\xa0\x80", R"("\ufffd\ufffd\ufffd")"},            // a surrogate
      {"\xf4\x90\x80\x80", R"("\ufffd\ufffd\ufffd\ufffd")"},  // past U+10FFFF
  };
  for (const auto& c : cases) EXPECT_EQ(JsonWriter::quote(c.in), c.out);
}

TEST(JsonWriter, PutsCommasBetweenMembersAndWritesShortestNumbers) {
  JsonWriter json;
  json.beginObject()
      .key("a")
      .beginArray()
      .value(1)
      .value(0.1f)
      .value(-0.0f)
      .value(320.5f)
      .value(1.0f / 3)
      .endArray()
      .key("b")
      .beginObject()
      .endObject()
      .key("c")
      .beginArray()
      .endArray()
      .key("d")
      .value(true)
      .key("e")
      .null()
      .key("f")
      .value(1.0f / 0.0f)
      .key("g")
      .value(static_cast<int64_t>(-2147483648LL))
      .endObject();
  EXPECT_EQ(json.str(),
            R"({"a":[1,0.1,0,320.5,0.33333334],"b":{},"c":[],"d":true,"e":null,"f":null,)"
            R"("g":-2147483648})");
}

}  // namespace
