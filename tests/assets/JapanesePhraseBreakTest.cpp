#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/LineBreaker.h"
#include "engine/sdl/TtfTextMetrics.h"
#include "services/Helper.h"
#include "services/TextTable.h"

namespace {

const std::string kMark = "\xE2\x80\x8B";

std::string withoutMarks(std::string s) {
  for (size_t at = s.find(kMark); at != std::string::npos; at = s.find(kMark, at))
    s.erase(at, kMark.size());
  return s;
}

// Every Japanese text the game lays out, at the widths its frames wrap text
// at (from a card's caption to the description panel) and its usual sizes,
// measured with the game's own font: each line starts and ends at a phrase
// mark of the strings file, unless the phrase it cuts is wider than the line.
TEST(JapanesePhraseBreak, NoLineStartsOrEndsInsideAPhrase) {
  std::ifstream file(std::string(BROODY_SOURCE_DIR) + "/assets/Localized_ja");
  std::stringstream text;
  text << file.rdbuf();
  std::vector<std::pair<std::string, std::string>> entries;
  std::istringstream lines(text.str());
  for (std::string line; std::getline(lines, line);)
    if (auto entry = TextTable::parseLine(line)) entries.push_back(*entry);
  ASSERT_GT(entries.size(), 300u);

  engine::sdl::TtfTextMetrics metrics;
  const std::string font = Helper::getFontToUse();
  int marked = 0;
  for (const auto& [key, marked_text] : entries) {
    if (marked_text.find(kMark) == std::string::npos) continue;
    ++marked;
    for (float size : {20.0f, 24.0f, 28.0f}) {
      auto measure = [&](const std::string& s) { return metrics.lineWidth(font, size, s); };
      for (float width : {150.0f, 200.0f, 280.0f, 300.0f, 400.0f, 460.0f, 472.0f, 490.0f, 600.0f}) {
        // "\n" always ends a line, so each paragraph breaks by itself.
        std::istringstream paragraphs(marked_text);
        for (std::string paragraph; std::getline(paragraphs, paragraph);) {
          std::vector<std::string> phrases(1);
          for (size_t i = 0; i < paragraph.size(); ++i) {
            if (paragraph.compare(i, kMark.size(), kMark) == 0) {
              phrases.emplace_back();
              i += kMark.size() - 1;
            } else {
              phrases.back() += paragraph[i];
            }
          }
          std::vector<std::string> broken =
              engine::LineBreaker::breakLines(paragraph, width, measure);
          std::string joined;
          for (const std::string& line : broken) {
            joined += line;
            EXPECT_EQ(line.find(kMark), std::string::npos) << key;
            if (joined.size() == withoutMarks(paragraph).size()) break;
            // The phrase this line ends in, and whether it ends with it.
            size_t at = 0;
            for (const std::string& phrase : phrases) {
              at += phrase.size();
              if (at < joined.size()) continue;
              EXPECT_TRUE(at == joined.size() || measure(phrase) > width)
                  << key << " at width " << width << ", size " << size << ": a line ends inside \""
                  << phrase << "\": \"" << line << "\"";
              break;
            }
          }
          EXPECT_EQ(joined, withoutMarks(paragraph)) << key << ": the lines hold every character";
        }
      }
    }
  }
  EXPECT_GT(marked, 150);
}

}  // namespace
