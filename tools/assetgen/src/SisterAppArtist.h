#pragma once

#include <string>

#include "Image.h"

// 112 x 112 icons of the sister apps: a rounded tile in the app's colour with
// one pictogram, so each app is told apart at a glance in the list cards.
class SisterAppArtist {
 public:
  static constexpr int size = 112;
  // symbol names one of the pictograms (fish, cake, flower, ...); hue in
  // degrees. An unknown symbol gives an empty image (0 x 0).
  static Image icon(const std::string& symbol, double hue);
};
