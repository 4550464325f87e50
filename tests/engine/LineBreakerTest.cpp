/*
 * Checks where text is broken into lines: first with a table of texts, widths and expected lines,
 * then with input a table cannot cover well, namely invalid bytes, random bytes and very long
 * texts. The breaker gets its widths from a callback, so the tests decide what a character
 * measures. The table and the random test share a helper with fixed metrics, while the other two
 * pass their own callback, one to count bytes as width and one to add up how much text is
 * measured.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "engine/FixedTextMetrics.h"
#include "engine/LineBreaker.h"

namespace engine {
namespace {

// At size 20 an ASCII character is 10 wide and a Japanese one 20, so a
// width of 100 holds ten ASCII or five Japanese characters.
std::vector<std::string> breakAt(const std::string& text, float width) {
  FixedTextMetrics metrics;
  // The callback borrows the local metrics, so it must not be used after this call returns.
  return LineBreaker::breakLines(text, width, [&metrics](const std::string& line) {
    return metrics.lineWidth("font", 20, line);
  });
}

// One row of the table. The description names the test as well as explaining a failure, and a
// width of 0 means that nothing wraps.
struct BreakCase {
  const char* what;
  std::string text;
  float width;
  std::vector<std::string> lines;
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside BreakCase.
// Without it a failure would show the row's raw bytes.
void PrintTo(const BreakCase& c, std::ostream* out) {
  *out << c.what;
}

// GoogleTest allows letters, digits and underscores in a parameter's name, so the rest become
// underscores: "half-width" gives "half_width". Names must be unique, so two descriptions may not
// differ in punctuation alone.
std::string caseName(const testing::TestParamInfo<BreakCase>& info) {
  std::string name;
  // isalnum is undefined for a negative char, which is why the loop casts to unsigned char first.
  for (const char* p = info.param.what; *p; ++p)
    name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return name;
}

class LineBreakerCases : public testing::TestWithParam<BreakCase> {};

TEST_P(LineBreakerCases, BreaksAsExpected) {
  const BreakCase& c = GetParam();
  // Whole vectors are compared, so a missing or extra empty line fails as surely as a wrong break.
  EXPECT_EQ(breakAt(c.text, c.width), c.lines) << c.what;
}

// The rows go from plain filling to rules that move a break back. In "あいうえお。かきく" five kana fill
// 100, but the full stop may not start a line, so お goes down with it. Going back has a limit: in
// "あカタカナカタカナカタカナ" ten characters fill 200 and the word is cut there, as its start is nine
// characters back. A U+200B mark has no such limit: "もう一度" ends its line at 80 of 200, since the
// whole text needs 240. Where no rule can be kept, as with "あ。" at 20, a line still takes one
// character.
INSTANTIATE_TEST_SUITE_P(
    Table, LineBreakerCases,
    testing::Values(
        BreakCase{"kana fill each line", "あいうえおかきくけこ", 100, {"あいうえお", "かきくけこ"}},
        BreakCase{"a full stop pulls the previous character down",
                  "あいうえお。かきく",
                  100,
                  {"あいうえ", "お。かきく"}},
        BreakCase{"an ideographic comma never starts a line",
                  "あいうえお、かき",
                  100,
                  {"あいうえ", "お、かき"}},
        BreakCase{"a full-width comma never starts a line",
                  "あいうえお，かき",
                  100,
                  {"あいうえ", "お，かき"}},
        BreakCase{"an ASCII mark after kana never starts a line",
                  "あいうえお!かき",
                  100,
                  {"あいうえ", "お!かき"}},
        BreakCase{
            "a small tsu never starts a line", "あいうえおっかき", 100, {"あいうえ", "おっかき"}},
        BreakCase{"a small katakana never starts a line",
                  "アイウエオャカキ",
                  100,
                  {"アイウエ", "オャカキ"}},
        BreakCase{
            "a half-width small tsu never starts a line", "アイウエオｯ", 100, {"アイウエ", "オｯ"}},
        BreakCase{"the long vowel mark never starts a line",
                  "アイウエオーカキ",
                  100,
                  {"アイウエ", "オーカキ"}},
        BreakCase{"a closing bracket never starts a line",
                  "あいうえお」かき",
                  100,
                  {"あいうえ", "お」かき"}},
        BreakCase{"a run of closers moves down with its character",
                  "あいうえ」。かき",
                  100,
                  {"あいう", "え」。かき"}},
        BreakCase{"an opening bracket never ends a line",
                  "あいうえ「かき」",
                  100,
                  {"あいうえ", "「かき」"}},
        BreakCase{"mixed text breaks between a word and kanji",
                  "Hello世界です",
                  100,
                  {"Hello", "世界です"}},
        BreakCase{
            "a katakana word moves down whole", "あのモンスター", 100, {"あの", "モンスター"}},
        BreakCase{"a kanji compound moves down whole", "あいうえ記録", 100, {"あいうえ", "記録"}},
        BreakCase{"a kanji stem keeps its kana ending", "あいう集める", 100, {"あいう", "集める"}},
        BreakCase{"a katakana word keeps the kana after it",
                  "あいうコインもら",
                  100,
                  {"あいう", "コインもら"}},
        BreakCase{"a number keeps its counter", "あいう30コイン", 100, {"あいう", "30コイン"}},
        BreakCase{"a particle after a noun ends the phrase",
                  "コインをあつめよう",
                  100,
                  {"コインを", "あつめよう"}},
        BreakCase{"a word that began far back is split where it overflows",
                  "あカタカナカタカナカタカナ",
                  200,
                  {"あカタカナカタカナカ", "タカナ"}},
        BreakCase{"Latin text breaks at spaces and drops them",
                  "one two three",
                  100,
                  {"one two", "three"}},
        BreakCase{"a run of spaces at a wrap point is dropped", "one   two", 50, {"one", "two"}},
        BreakCase{"a word longer than the line is split",
                  "abcdefghijklmno",
                  100,
                  {"abcdefghij", "klmno"}},
        BreakCase{"a long word after a short one starts its own line",
                  "ab cdefghijklmn",
                  100,
                  {"ab", "cdefghijkl", "mn"}},
        BreakCase{"a line too narrow for the rules still advances", "あ。", 20, {"あ", "。"}},
        BreakCase{
            "newlines break lines, blank lines kept", "ab\n\ncd\n", 100, {"ab", "", "cd", ""}},
        BreakCase{"without a width only newlines break",
                  "one two three\nあいうえおかき",
                  0,
                  {"one two three", "あいうえおかき"}},
        BreakCase{"a marked text ends its line at the last mark however far back",
                  "もう一度\u200Bお試しください。",
                  200,
                  {"もう一度", "お試しください。"}},
        BreakCase{"in a marked text only the marks are phrase boundaries",
                  "同意が\u200B必要です。",
                  100,
                  {"同意が", "必要です。"}},
        BreakCase{"a mark never lets punctuation start a line",
                  "あいうえ\u200B。かき",
                  80,
                  {"あいう", "え。かき"}},
        BreakCase{"a phrase wider than the line is split",
                  "あ\u200Bいうえおかきくけこさし",
                  100,
                  {"あ", "いうえおか", "きくけこさ", "し"}},
        BreakCase{"marks never show, with a width or without",
                  "ab\u200Bcd\nあ\u200Bい",
                  0,
                  {"abcd", "あい"}},
        BreakCase{"empty text has no lines", "", 100, {}}),
    caseName);

// The byte 0xC3 opens a two-byte character, but "(" cannot continue one, so both stand alone. The
// first 0xE3 needs two more bytes and gets one, so it and 0x81 become separate lines. The last
// three bytes are a complete kana, 30 wide by this callback against a limit of 10.
TEST(LineBreaker, TreatsEachInvalidByteAsOneCharacter) {
  // Ten units a byte in a width of ten: one character a line, and a valid
  // character stays whole even when it overflows.
  auto bytes = [](const std::string& line) { return 10.0f * static_cast<float>(line.size()); };
  // A stray byte, a lead byte before '(', a truncated sequence, then a valid kana.
  EXPECT_EQ(LineBreaker::breakLines("a\xff\xc3(\xe3\x81\xe3\x81\x82", 10, bytes),
            (std::vector<std::string>{"a", "\xff", "\xc3", "(", "\xe3", "\x81", "\xe3\x81\x82"}));
}

TEST(LineBreaker, KeepsEveryByteOfRandomInputInOrder) {
  // The fixed seed gives the same texts on each run with the same library, so a failing round can
  // be repeated.
  std::mt19937 random(7);
  // Width 0 is in the range, so some rounds run without wrapping.
  std::uniform_int_distribution<int> byte(0, 255), length(0, 40), width(0, 120);
  for (int round = 0; round < 500; ++round) {
    std::string text;
    for (int n = length(random); n > 0; --n) {
      char c = static_cast<char>(byte(random));
      // Spaces and newlines are dropped or consumed at breaks; without them
      // the lines must put the text back together exactly.
      if (c != ' ' && c != '\n' && c != '\t') text += c;
    }
    std::string joined;
    for (const std::string& line : breakAt(text, static_cast<float>(width(random)))) {
      // An empty line adds nothing to the joined text, so the comparison after the loop would not
      // notice it. It has to be caught here.
      EXPECT_FALSE(line.empty() && !text.empty());
      joined += line;
    }
    EXPECT_EQ(joined, text);
  }
}

// A long text costs measuring in proportion to its length, whatever its
// words: a word far wider than the line is not measured whole for each of
// its lines (a long remote text once froze the game that way).
TEST(LineBreaker, MeasuresInProportionToTheTextsLength) {
  const size_t n = 20000;
  struct Case {
    const char* what;
    std::string text;
  };
  std::string japanese;
  // One kana is three bytes in UTF-8, so a third of n characters keeps this text about as long in
  // bytes as the others.
  for (size_t i = 0; i < n / 3; ++i) japanese += "あ";
  const Case cases[] = {
      {"one long word", std::string(n, 'a')},
      {"words",
       [&] {
         std::string t;
         while (t.size() < n) t += "word ";
         return t;
       }()},
      {"Japanese", japanese},
      {"a long word after a short one", "ab " + std::string(n, 'c')},
  };
  for (const Case& c : cases) {
    FixedTextMetrics metrics;
    size_t measured = 0;
    auto lines = LineBreaker::breakLines(c.text, 300, [&](const std::string& line) {
      // Adds up the bytes passed in for measuring. This stands for the cost and, unlike time, does
      // not depend on the machine.
      measured += line.size();
      return metrics.lineWidth("font", 20, line);
    });
    // Makes sure that the text really was wrapped, as a result of a few lines would be cheap to
    // measure. At 30 characters a line, the long word alone needs 667.
    EXPECT_GT(lines.size(), 10u) << c.what;
    // The limit is 100 bytes measured for each byte of text, about 2 million here. Measuring the
    // whole rest of the long word for each of its 667 lines would take over 6 million.
    EXPECT_LT(measured, 100 * c.text.size()) << c.what;
  }
}

}  // namespace
}  // namespace engine
