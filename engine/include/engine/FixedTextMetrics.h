#pragma once

#include "engine/TextMetrics.h"

namespace engine {

// Every character is half the font size wide (a full-width one the whole
// size) and a line is 1.25 sizes high: predictable numbers for tests and the
// fallback when no font can be opened.
class FixedTextMetrics : public TextMetrics {
 public:
  float lineWidth(const std::string& font, float size, const std::string& utf8) override;
  float lineHeight(const std::string& font, float size) override;
};

}  // namespace engine
