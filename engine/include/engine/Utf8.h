#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// UTF-8 as every part of the game reads it. A byte that does not start a
// well-formed sequence (a stray continuation byte, an overlong form, an
// encoded surrogate, a value above U+10FFFF, a sequence cut short) decodes
// as U+FFFD and takes that one byte, so the text after it reads as it stands
// and each bad byte counts as one character.
class Utf8 {
 public:
  static constexpr char32_t kReplacement = 0xFFFD;

  struct Char {
    char32_t code = 0;
    size_t length = 0;  // bytes taken from the text: 1 to 4
  };

  // The character that starts at text[at]; at must be inside the text.
  static Char decode(std::string_view text, size_t at);
  // Appends the 1 to 4 bytes of code; a surrogate or a value above U+10FFFF
  // has no UTF-8 form and is written as U+FFFD.
  static void append(std::string& out, char32_t code);
};

}  // namespace engine
