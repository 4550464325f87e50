#pragma once

#include <cairo.h>

#include <string>

// An ARGB picture that owns its cairo surface.
class Image {
 public:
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
  cairo_surface_t* surface() const { return surface_; }
  bool save(const std::string& path) const;

 private:
  explicit Image(cairo_surface_t* surface);
  cairo_surface_t* surface_;
  int width_;
  int height_;
};
