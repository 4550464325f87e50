#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// Breaks UTF-8 text into lines no wider than a width, measuring candidate
// lines with a callback so the result matches the font that draws them.
//
// "\n" always ends a line. Latin text breaks after spaces, and the spaces at
// a wrap point are dropped; a word wider than the line is split between
// characters. Japanese and other CJK text may break between any two
// characters, except that closing punctuation and small kana never start a
// line and opening brackets never end one: the character before them moves
// down too. Where a line would end inside a Japanese word (a run of one
// script, a kanji stem and its kana ending), it ends instead at the start of
// the phrase (after punctuation, a particle after a noun, or where kana turn
// to kanji or katakana) when that is at most a few characters back.
//
// A text may mark its phrases itself with zero-width spaces (U+200B, the
// strings files put them between the phrases of the Japanese texts): then a
// line that would end inside a phrase goes back to the last mark on it,
// however far, the guesses above are not made, and only a phrase wider than
// the line is split. Marks never override the rules for punctuation and
// small kana, and the lines come out without them. Bytes that are not valid
// UTF-8 count as one character each.
class LineBreaker {
 public:
  using Measure = std::function<float(const std::string&)>;

  // maxWidth 0 or less: no wrapping, only "\n" breaks. Empty text gives no lines.
  static std::vector<std::string> breakLines(const std::string& text, float maxWidth,
                                             const Measure& measure);
  // The text without its phrase marks: for a text that leaves the game (a
  // reminder, a mail, a post, the clipboard), where no line breaker reads them.
  static std::string withoutPhraseMarks(std::string text);
};

}  // namespace engine
