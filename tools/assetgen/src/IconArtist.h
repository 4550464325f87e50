#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Image.h"

// Pictograms: pictures that must say what they do without a caption (camera,
// close, arrows) and the small marks (badges, stars, question marks).
class IconArtist {
 public:
  static std::vector<std::pair<std::string, Image>> all();
};
