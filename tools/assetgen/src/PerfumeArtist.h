#pragma once

#include "Image.h"

// The 17 perfume bottles, 88 x 112 each: the size of the picture well of a
// perfume card, with the number above and the level below it.
class PerfumeArtist {
 public:
  static constexpr int count = 17;
  static constexpr int width = 88;
  static constexpr int height = 112;

  static Image bottle(int number);
};
