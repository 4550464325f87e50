#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Image.h"

// Panels, frames and buttons of every screen. Where the game writes a caption
// on a picture the face is kept light and plain, so black text reads on it.
class UiArtist {
 public:
  // Every panel and button picture, by file name.
  static std::vector<std::pair<std::string, Image>> all();

  // A raised button face filling the picture.
  static Image button(int w, int h, int radius, int style);
  // The same with a lip of the given depth under the face.
  static Image button(int w, int h, int radius, int style, double lip);
  // A flat panel filling the picture.
  static Image panel(int w, int h, int radius, int style);
};
