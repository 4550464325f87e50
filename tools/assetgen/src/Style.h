#pragma once

#include "Color.h"

// The shared look of every picture: flat colours, a dark warm outline, cream
// panels and a warm yellow for buttons whose caption the game draws on top.
namespace style {

inline Color ink() {
  return Color::rgb(64, 42, 46);
}
inline Color cream() {
  return Color::rgb(255, 249, 232);
}
inline Color paper() {
  return Color::rgb(255, 240, 206);
}
inline Color butter() {
  return Color::rgb(255, 222, 110);
}
inline Color mint() {
  return Color::rgb(170, 232, 200);
}
inline Color sky() {
  return Color::rgb(168, 220, 255);
}
inline Color rose() {
  return Color::rgb(255, 190, 196);
}
inline Color wood() {
  return Color::rgb(196, 132, 78);
}
inline Color gold() {
  return Color::rgb(255, 200, 60);
}
inline Color teal() {
  return Color::rgb(0, 170, 170);
}
inline Color red() {
  return Color::rgb(236, 70, 70);
}
inline Color white() {
  return Color::rgb(255, 255, 255);
}

// Outline width of UI pieces, in pixels.
constexpr double line = 3.0;

}  // namespace style
