#pragma once

#include <string>

namespace engine::sdl {

// Which art a frame draws from. Every picture is drawn at 1, 2 and 3 pixels
// per image pixel: the 1x file where the game looks it up, the others under
// the same name in the folders "2x" and "3x" beside it (a build may leave
// them out: the 1x file then serves every frame). A frame drawn at
// `pixelsPerUnit` device pixels per canvas unit uses the density nearest to
// it; the renderer resamples that art once to the frame's exact scale.
struct PictureDensity {
  static constexpr int kHighest = 3;

  // 1, 2 or 3 for a frame's pixels per canvas unit.
  static int forScale(float pixelsPerUnit);
  // Where the art of a 1x file at a density lies (the file itself for 1).
  static std::string path(const std::string& path1x, int density);
};

}  // namespace engine::sdl
