#pragma once

#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace engine {

// One laid-out line: its text and the bottom-left corner of its box in the
// label's own space (y up).
struct TextLine {
  std::string text;
  float x = 0;
  float y = 0;
  float width = 0;
};

// A label's text broken into lines and placed, ready to be drawn.
struct TextLayout {
  std::string font;
  float fontSize = 0;
  float lineHeight = 0;
  std::vector<TextLine> lines;
  Size size;
  bool underline = false;
};

}  // namespace engine
