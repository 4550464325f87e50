#pragma once

#include <string>
#include <vector>

#include "Image.h"

// The game's own icon for the desktop's application menu: the first monster
// standing on a meadow in a rounded sky tile, drawn as vectors at every size
// the hicolor icon theme asks for, so the small ones stay sharp.
class AppIconArtist {
 public:
  static const std::vector<int>& sizes();
  static Image icon(int size);
  // broody-SIZE.png for every size into dir; false on a write error.
  static bool writeAll(const std::string& dir);
};
