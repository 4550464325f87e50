#pragma once

// What the canvas's kernels share: every canvas pixel is opaque, a picture
// drawn untinted is multiplied by plain white, and a channel times a
// coverage comes back to 0..255 divided by 255, rounded to the nearest.
#include <cstdint>

#include "engine/Color.h"

namespace engine::sdl::pixel {

inline constexpr uint32_t kOpaque = 0xFF000000u;
inline constexpr Color4B kPlain{255, 255, 255, 255};

// x / 255 rounded to the nearest, for x up to 255 * 255.
inline uint32_t div255(uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

}  // namespace engine::sdl::pixel
