/*
 * Converts between UTF-8 bytes and code points, one character at a time. decode returns the code
 * with its byte length, by which a caller can advance; a malformed sequence gives kReplacement
 * with length 1, so scanning can resume at the very next byte. append writes the shortest form of
 * a code.
 */
#include "engine/Utf8.h"

namespace engine {

// The lead byte is read unchecked, so at must be less than text.size().
Utf8::Char Utf8::decode(std::string_view text, size_t at) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const Char invalid{kReplacement, 1};
  unsigned char lead = byte(at);
  if (lead < 0x80) return {lead, 1};
  size_t length = 0;
  char32_t code = 0;
  // The second byte's range also rules out overlong forms (E0, F0),
  // surrogates (ED) and values past U+10FFFF (F4); C0, C1 and F5..FF
  // never lead.
  unsigned char low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return invalid;
  }
  if (length > text.size() - at) return invalid;
  for (size_t k = 1; k < length; ++k) {
    unsigned char next = byte(at + k);
    if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) return invalid;
    // Each further byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    code = (code << 6) | (next & 0x3F);
  }
  return {code, length};
}

void Utf8::append(std::string& out, char32_t code) {
  // Surrogates and values past the Unicode range have no valid encoding; the replacement goes
  // through the same branches below.
  if ((code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) code = kReplacement;
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace engine
