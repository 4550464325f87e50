#pragma once

#include <cairo.h>

#include <string>

// An ARGB picture that owns its cairo surface. Pictures are drawn in units
// of the 1x picture; a picture made while the density is d has d x d pixels
// per unit (cairo's device scale), so the same drawing comes out sharper,
// not enlarged. width() and height() are in units.
class Image {
 public:
  // The density of the pictures made from now on (1, 2 or 3).
  static void setDensity(int density);
  static int currentDensity();

  Image(int width, int height);
  // Loads a PNG; an unreadable file gives an empty (0 x 0) image.
  static Image load(const std::string& path);
  ~Image();
  Image(Image&& other) noexcept;
  Image& operator=(Image&& other) noexcept;
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  int density() const { return density_; }
  int pixelWidth() const { return width_ * density_; }
  int pixelHeight() const { return height_ * density_; }
  cairo_surface_t* surface() const { return surface_; }
  bool save(const std::string& path) const;

 private:
  explicit Image(cairo_surface_t* surface);
  cairo_surface_t* surface_;
  int width_;
  int height_;
  int density_ = 1;
};
