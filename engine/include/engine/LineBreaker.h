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
// down too. Bytes that are not valid UTF-8 count as one character each.
class LineBreaker {
 public:
  using Measure = std::function<float(const std::string&)>;

  // maxWidth 0 or less: no wrapping, only "\n" breaks. Empty text gives no lines.
  static std::vector<std::string> breakLines(const std::string& text, float maxWidth,
                                             const Measure& measure);
};

}  // namespace engine
