#pragma once

#include <optional>
#include <string>

#include "engine/Geometry.h"

// The window's size kept between runs: one line "WxH" (whole pixels, as
// --frame takes them) in a small file of the player's settings.
class WindowSizeFile {
 public:
  // Unset when the file is missing or does not hold a size.
  static std::optional<engine::Size> load(const std::string& path);
  // A kept size made to fit the screen's usable area (a smaller screen than
  // last time): shrunk as a whole, its shape kept, never below one pixel.
  static engine::Size fitted(engine::Size kept, engine::Size usable);
  // False (with one log line) when it cannot be written.
  static bool save(const std::string& path, int width, int height);
};
