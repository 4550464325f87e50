#include <gtest/gtest.h>

#include <fstream>
#include <optional>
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

// The segmenter cuts some words in two (き|のこ, ちが|います); the words kept
// whole (tools/phrases/whole-words.txt) carry no phrase mark inside them in
// any text, so no line can end there.
TEST(JapanesePhraseBreak, NoMarkCutsAWordKeptWhole) {
  std::ifstream list(std::string(BROODY_SOURCE_DIR) + "/tools/phrases/whole-words.txt");
  std::vector<std::string> words;
  for (std::string word; std::getline(list, word);)
    if (!word.empty() && word[0] != '#') words.push_back(word);
  ASSERT_GT(words.size(), 10u);
  std::ifstream file(std::string(BROODY_SOURCE_DIR) + "/assets/Localized_ja");
  int found = 0;
  for (std::string line; std::getline(file, line);) {
    std::optional<std::pair<std::string, std::string>> entry = TextTable::parseLine(line);
    if (!entry) continue;
    const std::string& marked = entry->second;
    for (const std::string& word : words) {
      // Each letter of the word in turn, with a mark allowed between two.
      for (size_t start = 0; start < marked.size(); ++start) {
        size_t at = start, letter = 0, cuts = 0;
        while (letter < word.size() && at < marked.size()) {
          if (marked.compare(at, kMark.size(), kMark) == 0 && letter > 0) {
            at += kMark.size();
            ++cuts;
          } else if (marked[at] == word[letter]) {
            ++at;
            ++letter;
          } else {
            break;
          }
        }
        if (letter < word.size()) continue;
        ++found;
        EXPECT_EQ(cuts, 0u) << entry->first << ": \"" << word << "\" is cut in \""
                            << withoutMarks(marked) << "\"";
      }
    }
  }
  EXPECT_GT(found, 30);
}

}  // namespace
