/*
 * Estimates text size from the font size and UTF-8 lead bytes, without measuring glyphs.
 */
#include "engine/FixedTextMetrics.h"

namespace engine {

float FixedTextMetrics::lineWidth(const std::string&, float size, const std::string& utf8) {
  float width = 0;
  for (size_t i = 0; i < utf8.size();) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    // At size 20, "aé" adds 10 + 10, and a three-byte character 20.
    width += len >= 3 ? size : size * 0.5f;
    i += len;
  }
  return width;
}

float FixedTextMetrics::lineHeight(const std::string&, float size) {
  return size * 1.25f;
}

}  // namespace engine
