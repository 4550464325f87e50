#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>

#include "GameTestBase.h"
#include "engine/Application.h"
#include "services/LocalizedString.h"
#include "services/TextTable.h"

namespace {

struct LineCase {
  const char* rule;
  const char* line;
  std::optional<std::pair<std::string, std::string>> entry;
};

TEST(TextTableTest, EachLineRuleGivesItsKeyAndText) {
  using E = std::pair<std::string, std::string>;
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
  t.load("\"a\" = \"first\";\n\"a\" = \"second\";\n/* start\n\"b\" = \"inside\";\nend */\n");
  ASSERT_NE(t.find("a"), nullptr);
  EXPECT_EQ(*t.find("a"), "first");
  ASSERT_NE(t.find("b"), nullptr);
  EXPECT_EQ(*t.find("b"), "inside");
  EXPECT_EQ(t.size(), 2u);
}

// The table is process-wide and loads once, so its whole life is one test.
class LocalizedStringTest : public GameTestBase {};

TEST_F(LocalizedStringTest, LoadsTheDeviceLanguageOnceAndReturnsMissingKeysAsThemselves) {
  auto dir = std::filesystem::temp_directory_path() / "broody_texts";
  std::filesystem::create_directories(dir);
  engine::Director::getInstance()->getFileUtils().setSearchPaths({dir.string()});
  std::filesystem::remove(dir / "Localized_en");
  engine::Application::setDeviceLanguage("fr");

  // No file yet: every key is itself, and the table stays empty.
  const char* key = "Back";
  EXPECT_EQ(LocalizedString(key, "戻る"), key);
  std::ofstream(dir / "Localized_ja") << "\"Back\" = \"戻る\";\n";
  std::ofstream(dir / "Localized_en") << "\"Back\" = \"Go back\";\n\"\" = \"\";\n";
  // A French device reads the English file, now that it exists.
  const char* first = LocalizedString("Back", "");
  EXPECT_STREQ(first, "Go back");
  EXPECT_STREQ(LocalizedString("", ""), "");
  const char* missing = "no_such_key";
  EXPECT_EQ(LocalizedString(missing, ""), missing);
  // Once filled the table never reloads, whatever the language does.
  engine::Application::setDeviceLanguage("ja");
  EXPECT_EQ(LocalizedString("Back", ""), first);
  engine::Application::setDeviceLanguage("en");
}

}  // namespace
