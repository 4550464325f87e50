#pragma once

// One colour with components in 0..1, as cairo takes them.
struct Color {
  double r = 0;
  double g = 0;
  double b = 0;
  double a = 1;

  static Color rgb(int r, int g, int b, double a = 1.0);
  // Hue in degrees, saturation and value in 0..1.
  static Color hsv(double h, double s, double v);

  Color mix(const Color& other, double t) const;
  Color darker(double t) const;
  Color lighter(double t) const;
  Color withAlpha(double alpha) const;
};
