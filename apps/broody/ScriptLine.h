#pragma once

#include <string>
#include <vector>

// Splits one script line into words: blanks separate them, `#` outside
// quotes starts a comment, and double quotes hold a text with blanks in one
// word (escapes inside: \" \\ \n). A quoted part may touch other characters
// of the same word; "" is an empty word.
class ScriptLine {
 public:
  // False with a message for an unterminated quote or an unknown escape.
  static bool split(const std::string& line, std::vector<std::string>& words, std::string& error);
};
