/*
 * Checks how a strings file becomes the texts of the game, at three levels: a single line through
 * parseLine(), a whole text through load() and find(), and a file on disk through
 * LocalizedString(). The first two work on values of their own. The last shares one table across
 * the process, so its fixture points the file search at a temporary folder, collects the log lines
 * and puts the shared settings back afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "GameTestBase.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "services/LocalizedString.h"
#include "services/TextTable.h"

namespace {

// An absent entry means that the line is skipped, which is not the same as an entry with an empty
// key.
struct LineCase {
  const char* rule;
  const char* line;
  std::optional<std::pair<std::string, std::string>> entry;
};

TEST(TextTableTest, EachLineRuleGivesItsKeyAndText) {
  using E = std::pair<std::string, std::string>;
  // The character right before the equals sign is dropped, whatever it is: usually a blank, in
  // "k"="v" the closing quote, and in k=v the key itself. Semicolons and quotes are taken off only
  // at the very ends, so a blank or a carriage return at the end protects the quote before it.
  const LineCase cases[] = {
      {"the usual layout", "\"Back\" = \"Back\";", E{"Back", "Back"}},
      {"blanks and tabs trimmed", " \t\"a\" = \"x y\";\t ", E{"a", "x y"}},
      {"a web address hides the line", "\"url\" = \"http://x\";", std::nullopt},
      {"block comment start", "/* \"a\" = \"b\";", std::nullopt},
      {"block comment end", "\"a\" = \"b\"; */", std::nullopt},
      {"no equals sign", "just words", std::nullopt},
      {"blank line", "", std::nullopt},
      {"no blanks: the dropped char is the key's quote", "\"k\"=\"v\";", E{"k", "v"}},
      {"bare k=v drops the k", "k=v", E{"", "v"}},
      {"equals first: the whole line is the key", "=\"v\";", E{"=\"v\";", "v"}},
      {"later equals signs belong to the text", "\"a\" = \"b=c\";", E{"a", "b=c"}},
      {"blank before the semicolon keeps the quote", "\"a\" = \"b\" ;", E{"a", "b\" "}},
      {"all outer quotes go", "\"a\" = \"\"\"q\"\"\";", E{"a", "q"}},
      {"carriage return stays", "\"a\" = \"b\";\r", E{"a", "b\";\r"}},
      {"backslash n is a line break", "\"a\" = \"one\\ntwo\";", E{"a", "one\ntwo"}},
      {"other backslashes stay", "\"a\" = \"x\\ty\\\"z\";", E{"a", "x\\ty\\\"z"}},
      {"several semicolons go", "\"a\" = \"b\";;;", E{"a", "b"}},
  };
  for (const LineCase& c : cases) EXPECT_EQ(TextTable::parseLine(c.line), c.entry) << c.rule;
}

TEST(TextTableTest, TheFirstDefinitionWinsAndLinesInsideBlockCommentsCount) {
  TextTable t;
  // Each line is judged by itself: the lines with the comment marks give nothing, but the one
  // between them counts. The size of 2 shows that the second "a" added no entry.
  t.load("\"a\" = \"first\";\n\"a\" = \"second\";\n/* start\n\"b\" = \"inside\";\nend */\n");
  ASSERT_NE(t.find("a"), nullptr);
  EXPECT_EQ(*t.find("a"), "first");
  ASSERT_NE(t.find("b"), nullptr);
  EXPECT_EQ(*t.find("b"), "inside");
  EXPECT_EQ(t.size(), 2u);
}

// The table is process-wide and loads once, so each test resets it.
class LocalizedStringTest : public GameTestBase {
 protected:
  void SetUp() override {
    GameTestBase::SetUp();
    // ctest runs these tests side by side: each writes its texts in a
    // folder of its own.
    dir_ = std::filesystem::temp_directory_path() /
           ("broody_texts-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids are used again over time, so a folder left by an earlier run may carry this
    // name.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    engine::Director::getInstance()->getFileUtils().setSearchPaths({dir_.string()});
    engine::setLogSink([this](const std::string& line) { logs_.push_back(line); });
  }
  void TearDown() override {
    // The sink holds a pointer to this fixture; left in place, a later log line would write into a
    // destroyed object.
    engine::setLogSink(nullptr);
    engine::Application::setDeviceLanguage("en");
    std::filesystem::remove_all(dir_);
    GameTestBase::TearDown();
  }
  void write(const char* name, const std::string& text) {
    // Binary mode keeps the bytes as given, and the temporary stream closes at the end of the
    // statement, so the file is complete before it is read.
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }

  std::filesystem::path dir_;
  std::vector<std::string> logs_;
};

TEST_F(LocalizedStringTest, LoadsTheDeviceLanguageOnceAndReturnsMissingKeysAsThemselves) {
  engine::Application::setDeviceLanguage("fr");
  write("Localized_ja", "\"Back\" = \"戻る\";\n");
  write("Localized_en", "\"Back\" = \"Go back\";\n\"\" = \"\";\n");
  // A French device reads the English file.
  const char* first = LocalizedString("Back", "");
  EXPECT_STREQ(first, "Go back");
  EXPECT_STREQ(LocalizedString("", ""), "");
  const char* missing = "no_such_key";
  // Two plain char pointers are compared by address here: a missing key must come back as the
  // caller's own pointer, not as a copy.
  EXPECT_EQ(LocalizedString(missing, ""), missing);
  // Once loaded the table never reloads, whatever the language does.
  engine::Application::setDeviceLanguage("ja");
  // The same address as before shows that the first text is still in place, neither reloaded nor
  // moved.
  EXPECT_EQ(LocalizedString("Back", ""), first);
  EXPECT_TRUE(logs_.empty());
}

TEST_F(LocalizedStringTest, AStringsFileThatGivesNoTextLogsOneLineAndIsNotReadAgain) {
  const struct {
    const char* what;
    std::optional<std::string> file;
    const char* why;
  } cases[] = {
      {"missing", std::nullopt, "missing or unreadable"},
      {"empty", "", "empty"},
      {"garbage", std::string("\x89PNG\r\n\x1a\n") + std::string(2, '\0') + "\xff no entry\n",
       "has no entries"},
      {"comments only", "/* all the texts */\n// are gone\n", "has no entries"},
  };
  for (const auto& c : cases) {
    // Without the reset, the outcome of the first case would answer all the later ones.
    LocalizedStringResetForTests();
    logs_.clear();
    std::filesystem::remove(dir_ / "Localized_en");
    // The missing case writes no file at all, while the empty case writes one of zero bytes; they
    // have different reasons in the log.
    if (c.file) write("Localized_en", *c.file);
    const char* key = "Back";
    EXPECT_EQ(LocalizedString(key, ""), key) << c.what;
    // A good file now is not read: the first look was the only one.
    write("Localized_en", "\"Back\" = \"Go back\";\n");
    EXPECT_EQ(LocalizedString(key, ""), key) << c.what;
    EXPECT_EQ(LocalizedString("Collection", ""), std::string("Collection")) << c.what;
    // Three lookups have failed by now, yet only one line is logged, so the failed load itself is
    // remembered.
    ASSERT_EQ(logs_.size(), 1u) << c.what;
    EXPECT_EQ(logs_[0], std::string("strings file Localized_en: ") + c.why +
                            "; every text shows its key instead");
  }
}

}  // namespace
