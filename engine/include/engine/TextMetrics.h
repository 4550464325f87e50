#pragma once

#include <string>

namespace engine {

// Measures text in a font, so labels lay themselves out the same with or
// without a renderer. The SDL backend answers from the real font file.
class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  // Width of one line of UTF-8 text at the size, in canvas units.
  virtual float lineWidth(const std::string& font, float size, const std::string& utf8) = 0;
  // Height of one line at the size, in canvas units.
  virtual float lineHeight(const std::string& font, float size) = 0;
};

}  // namespace engine
