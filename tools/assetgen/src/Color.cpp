/*
 * Builds colours from 0..255 channels or from a hue and blends them linearly; darker and lighter
 * blend towards black or white of the same alpha, so opacity is kept.
 */
#include "Color.h"

#include <cmath>

Color Color::rgb(int r, int g, int b, double a) {
  return Color{r / 255.0, g / 255.0, b / 255.0, a};
}

Color Color::hsv(double h, double s, double v) {
  // The double fmod brings any hue into 0..360, negative ones too: -30 becomes 330, then 5.5, so
  // sector 5 with f = 0.5.
  h = std::fmod(std::fmod(h, 360.0) + 360.0, 360.0) / 60.0;
  const int sector = static_cast<int>(h);
  const double f = h - sector;
  const double p = v * (1 - s);
  const double q = v * (1 - s * f);
  const double t = v * (1 - s * (1 - f));
  switch (sector) {
    case 0:
      return Color{v, t, p, 1};
    case 1:
      return Color{q, v, p, 1};
    case 2:
      return Color{p, v, t, 1};
    case 3:
      return Color{p, q, v, 1};
    case 4:
      return Color{t, p, v, 1};
    default:
      return Color{v, p, q, 1};
  }
}

Color Color::mix(const Color& other, double t) const {
  return Color{r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t,
               a + (other.a - a) * t};
}

Color Color::darker(double t) const {
  return mix(Color{0, 0, 0, a}, t);
}

Color Color::lighter(double t) const {
  return mix(Color{1, 1, 1, a}, t);
}

Color Color::withAlpha(double alpha) const {
  return Color{r, g, b, alpha};
}
