#pragma once

#include <cstdint>
#include <vector>

#include "engine/Color.h"

namespace engine::sdl {

// One canvas row of a smooth (bilinear) copy: each target pixel mixes the
// four premultiplied source pixels around the point under its centre, is
// multiplied by the tint and laid over the canvas. The plain form, one
// pixel at a time, is the reference; where the processor has 128-bit
// vectors (SSE2, WebAssembly's SIMD, NEON on arm64 and armhf) draw mixes
// two pixels at a time in 16-bit lanes with the same integer arithmetic,
// so every pixel comes out the same on every processor.
class SmoothRow {
 public:
  // Where a target column or row falls between source columns or rows i0
  // and i1: w / 256 of i1.
  struct Tap {
    int i0;
    int i1;
    uint32_t w;
  };

  // Whether draw takes the vector form on this processor.
  static constexpr bool kVector =
#if defined(__SSE2__) || defined(__ARM_NEON) || defined(__wasm_simd128__)
      true;
#else
      false;
#endif

  // The taps of target pixels [from, to) of a side counted from t0 over n
  // pixels, the source running from s0 to s1 across them (backwards when it
  // mirrors), every tap inside source columns or rows [lo, hi).
  static void taps(std::vector<Tap>& out, int from, int to, int t0, int n, float s0, float s1,
                   int lo, int hi);

  // The columns of the copy being drawn: taps(from, to, t0, n, s0, s1,
  // lo, hi), for target pixels [0, to - from) of each row drawn.
  void setColumns(int from, int to, int t0, int n, float s0, float s1, int lo, int hi);

  // out[0, to - from) of setColumns from the premultiplied source rows r0
  // and r1, mixed by wy / 256 of r1. Source columns outside [visibleFrom,
  // visibleTo) are clear in both rows: a pixel whose taps all lie there is
  // left as it is.
  void draw(uint32_t* out, int visibleFrom, int visibleTo, const uint32_t* r0, const uint32_t* r1,
            uint32_t wy, Color4B tint);
  void drawPlain(uint32_t* out, int visibleFrom, int visibleTo, const uint32_t* r0,
                 const uint32_t* r1, uint32_t wy, Color4B tint) const;
  // The same colours written into out instead of laid over it
  // (premultiplied, tinted); pixels whose taps all lie in the clear are
  // left as they are.
  void sample(uint32_t* out, int visibleFrom, int visibleTo, const uint32_t* r0, const uint32_t* r1,
              uint32_t wy, Color4B tint);
  void samplePlain(uint32_t* out, int visibleFrom, int visibleTo, const uint32_t* r0,
                   const uint32_t* r1, uint32_t wy, Color4B tint) const;

 private:
  // The vector and plain forms, laying the colours over out or writing them.
  template <bool kLay>
  void mix(uint32_t* out, int visibleFrom, int visibleTo, const uint32_t* r0, const uint32_t* r1,
           uint32_t wy, Color4B tint);
  template <bool kLay>
  void mixPlain(uint32_t* out, int visibleFrom, int visibleTo, const uint32_t* r0,
                const uint32_t* r1, uint32_t wy, Color4B tint) const;

  std::vector<Tap> columns_;
  // The first and last source column the taps reach.
  int lo_ = 0;
  int hi_ = 0;
  // The two source rows mixed for each source column a row's taps reach:
  // blue, green, red and alpha in 16 bits each (at most 255 * 256).
  std::vector<uint64_t> mixed_;
};

}  // namespace engine::sdl
