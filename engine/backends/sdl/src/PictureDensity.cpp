/*
 * Picks the whole-number picture density for a scale and builds the path of that density's file.
 */
#include "engine/sdl/PictureDensity.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace engine::sdl {

int PictureDensity::forScale(float pixelsPerUnit) {
  // Negated so that NaN also gives 1.
  if (!(pixelsPerUnit > 1)) return 1;
  return static_cast<int>(std::clamp(std::lround(pixelsPerUnit), 1L, long{kHighest}));
}

std::string PictureDensity::path(const std::string& path1x, int density) {
  if (density <= 1) return path1x;
  std::filesystem::path p(path1x);
  // At density 2, art/a.png becomes art/2x/a.png.
  return (p.parent_path() / (std::to_string(density) + "x") / p.filename()).string();
}

}  // namespace engine::sdl
