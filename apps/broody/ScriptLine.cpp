/*
 * Scans the line once, growing one word at a time and moving it to the list at a blank or the
 * line's end.
 */
#include "ScriptLine.h"

#include <utility>

bool ScriptLine::split(const std::string& line, std::vector<std::string>& words,
                       std::string& error) {
  words.clear();
  std::string word;
  // Set apart from the text so that "" still counts as a word although it adds no characters.
  bool inWord = false;
  for (size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      if (inWord) words.push_back(std::move(word));
      word.clear();
      inWord = false;
      continue;
    }
    // Ends a word too: a#b gives a.
    if (c == '#') break;
    inWord = true;
    if (c != '"') {
      word += c;
      continue;
    }
    bool closed = false;
    for (++i; i < line.size(); ++i) {
      c = line[i];
      if (c == '"') {
        closed = true;
        break;
      }
      if (c != '\\') {
        word += c;
        continue;
      }
      // A backslash that ends the line leaves closed false, so it is reported as an unterminated
      // quote.
      if (++i == line.size()) break;
      char e = line[i];
      if (e == '"' || e == '\\') {
        word += e;
      } else if (e == 'n') {
        word += '\n';
      } else {
        error = std::string("unknown escape \\") + e + " in a quoted text";
        return false;
      }
    }
    if (!closed) {
      error = "unterminated quoted text";
      return false;
    }
  }
  if (inWord) words.push_back(std::move(word));
  return true;
}
