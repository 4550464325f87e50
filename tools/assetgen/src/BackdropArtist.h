#pragma once

#include "Image.h"

// The big pictures: the four skies, the four grounds, the splash and the
// game's own banner.
class BackdropArtist {
 public:
  static constexpr int skyWidth = 640;
  static constexpr int skyHeight = 1136;
  static constexpr int groundWidth = 640;
  // The ground's horizon stands 718 above the bottom edge, so the grass
  // reaches above the visitors' walking band (whose top is 700 above it).
  static constexpr int groundHeight = 810;

  // Day-part 1 morning, 2 noon, 3 evening, 4 night. The top rows are exactly
  // the colour the game fills above the picture on taller screens.
  static Image sky(int dayPart);
  // Background 1 meadow, 2 beach, 3 snowfield, 4 autumn wood. Transparent
  // above its horizon, so the sky shows behind.
  static Image ground(int background);
  // 640 x 1252, the tallest canvas, so it covers every screen shape.
  static Image splash();
  // 480 x 150: the name plate shown above the game's name on the pause
  // screen and as a watermark on shared pictures.
  static Image banner();
};
