/*
 * Holds a cairo surface together with its size in units and its density. The density comes from
 * the shared madeAt when a blank picture is made, so setDensity must be called before the pictures
 * it is meant for. Loaded pictures keep density 1, one unit per pixel.
 */
#include "Image.h"

#include <utility>

namespace {
int madeAt = 1;
}  // namespace

void Image::setDensity(int d) {
  madeAt = d;
}

int Image::currentDensity() {
  return madeAt;
}

Image::Image(int width, int height)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width * madeAt, height * madeAt)),
      width_(width),
      height_(height),
      density_(madeAt) {
  cairo_surface_set_device_scale(surface_, madeAt, madeAt);
}

Image::Image(cairo_surface_t* surface)
    : surface_(surface),
      width_(cairo_image_surface_get_width(surface)),
      height_(cairo_image_surface_get_height(surface)) {}

Image Image::load(const std::string& path) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    // cairo hands back an error surface rather than null, so it is released like a real one.
    cairo_surface_destroy(s);
    return Image(0, 0);
  }
  return Image(s);
}

Image::~Image() {
  if (surface_ != nullptr) {
    cairo_surface_destroy(surface_);
  }
}

Image::Image(Image&& other) noexcept
    : surface_(std::exchange(other.surface_, nullptr)),
      width_(other.width_),
      height_(other.height_),
      density_(other.density_) {}

Image& Image::operator=(Image&& other) noexcept {
  // Swapping leaves the old surface in other, whose destructor releases it.
  std::swap(surface_, other.surface_);
  std::swap(width_, other.width_);
  std::swap(height_, other.height_);
  std::swap(density_, other.density_);
  return *this;
}

bool Image::save(const std::string& path) const {
  cairo_surface_flush(surface_);
  return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}
