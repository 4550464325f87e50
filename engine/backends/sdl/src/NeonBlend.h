#pragma once

// The canvas's blend of a run of pictures' pixels, and its laying of a run
// of premultiplied colours, for ARM's NEON, 64-bit and 32-bit alike: eight
// pixels at a time, their channels pulled apart into one register each,
// with the rounding of the one-pixel forms, so that every pixel comes out
// as it does on the other paths.
#include <arm_neon.h>

#include <cstdint>

namespace engine::sdl {

// Blends in[0, k) over out[0, k) for the largest k <= n that is a multiple
// of eight, and returns k; the rest is left to the one-pixel blend.
inline int neonBlendRun(uint32_t* out, const uint32_t* in, int n) {
  const uint8x8_t full = vdup_n_u8(255);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    // Blue, green, red and alpha of eight pixels, one byte of each lane.
    uint8x8x4_t s = vld4_u8(reinterpret_cast<const uint8_t*>(in + i));
    // Eight clear pixels leave the canvas as it is, eight opaque ones
    // replace it.
    uint64_t alphas = vget_lane_u64(vreinterpret_u64_u8(s.val[3]), 0);
    if (alphas == 0) continue;
    auto* o = reinterpret_cast<uint8_t*>(out + i);
    if (alphas == ~uint64_t{0}) {
      vst4_u8(o, s);
      continue;
    }
    uint8x8x4_t d = vld4_u8(o);
    uint8x8_t a = s.val[3], ia = vsub_u8(full, a);
    for (int c = 0; c < 3; ++c) {
      // x = s * a + d * (255 - a), at most 255 * 255; then (x + 128) / 255
      // as (x + 128 + ((x + 128) >> 8)) >> 8, as the one-pixel blend does.
      uint16x8_t x = vmlal_u8(vmull_u8(s.val[c], a), d.val[c], ia);
      d.val[c] = vraddhn_u16(x, vrshrq_n_u16(x, 8));
    }
    d.val[3] = full;
    vst4_u8(o, d);
  }
  return i;
}

// Lays the premultiplied colours in[0, k) over out[0, k) for the largest
// k <= n that is a multiple of eight, and returns k; the rest is left to
// the one-pixel lay.
inline int neonPremultipliedRun(uint32_t* out, const uint32_t* in, int n) {
  const uint8x8_t full = vdup_n_u8(255);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    uint8x8x4_t s = vld4_u8(reinterpret_cast<const uint8_t*>(in + i));
    uint64_t alphas = vget_lane_u64(vreinterpret_u64_u8(s.val[3]), 0);
    if (alphas == 0) continue;
    auto* o = reinterpret_cast<uint8_t*>(out + i);
    if (alphas == ~uint64_t{0}) {
      vst4_u8(o, s);
      continue;
    }
    uint8x8x4_t d = vld4_u8(o);
    uint8x8_t through = vsub_u8(full, s.val[3]);
    for (int c = 0; c < 3; ++c) {
      // The colour plus d * (255 - a) / 255, rounded as above; the sum
      // stays within a byte, as the colour is at most its alpha.
      uint16x8_t x = vmull_u8(d.val[c], through);
      d.val[c] = vadd_u8(s.val[c], vraddhn_u16(x, vrshrq_n_u16(x, 8)));
    }
    d.val[3] = full;
    vst4_u8(o, d);
  }
  return i;
}

}  // namespace engine::sdl
