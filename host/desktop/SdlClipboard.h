#pragma once

#include <string>

// The system clipboard, through SDL. It exists only while SDL's video
// subsystem runs (a window, or the offscreen driver).
class SdlClipboard {
 public:
  // False when there is no video subsystem or SDL refuses the text.
  static bool setText(const std::string& text);
};
