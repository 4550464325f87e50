#include "TestImages.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

namespace {

// Writes a w x h ARGB picture whose pixels come from `pixel(x, y)` (y down).
void writePng(const std::string& path, int w, int h, const std::function<Uint32(int, int)>& pixel) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x) row[x] = pixel(x, y);
  }
  IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
}

constexpr Uint32 argb(Uint32 a, Uint32 r, Uint32 g, Uint32 b) {
  return (a << 24) | (r << 16) | (g << 8) | b;
}

}  // namespace

TestImages::TestImages() {
  dir_ = (std::filesystem::temp_directory_path() /
          ("broody-golden-images-" + std::to_string(getpid())))
             .string();
  std::filesystem::create_directories(dir_);

  // 32 x 32 in four quadrants (red top-left, green top-right, blue
  // bottom-left, yellow bottom-right) with a white dot in the top-left
  // corner: any flip or turn shows.
  writePng(dir_ + "/quad.png", 32, 32, [](int x, int y) {
    if (x >= 2 && x < 6 && y >= 2 && y < 6) return argb(255, 255, 255, 255);
    bool right = x >= 16, bottom = y >= 16;
    if (!right && !bottom) return argb(255, 220, 40, 40);
    if (right && !bottom) return argb(255, 40, 200, 60);
    if (!right && bottom) return argb(255, 50, 70, 230);
    return argb(255, 240, 220, 40);
  });
  // 24 x 24 white disc with a soft edge on transparent: tints and opacity.
  writePng(dir_ + "/disc.png", 24, 24, [](int x, int y) {
    float dx = static_cast<float>(x) - 11.5f, dy = static_cast<float>(y) - 11.5f;
    float d = dx * dx + dy * dy;
    if (d < 81) return argb(255, 255, 255, 255);
    if (d < 121) return argb(128, 255, 255, 255);
    return argb(0, 0, 0, 0);
  });
  // 24 x 24 panel for nine-slice: a dark 3-pixel frame with 6-pixel corner
  // blocks in four colours around a light centre.
  writePng(dir_ + "/panel.png", 24, 24, [](int x, int y) {
    bool left = x < 6, right = x >= 18, top = y < 6, bottom = y >= 18;
    if (left && top) return argb(255, 200, 40, 40);
    if (right && top) return argb(255, 40, 160, 40);
    if (left && bottom) return argb(255, 40, 40, 200);
    if (right && bottom) return argb(255, 200, 160, 0);
    if (x < 3 || x >= 21 || y < 3 || y >= 21) return argb(255, 40, 40, 40);
    return argb(255, 230, 230, 210);
  });
}

TestImages::~TestImages() {
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}
