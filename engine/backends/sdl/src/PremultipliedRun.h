#pragma once

// The canvas's laying of premultiplied colours over its opaque pixels, four
// at a time with SSE2 (and WebAssembly's SIMD, onto which the SSE2
// intrinsics map), eight with NEON: each channel of the canvas let through
// by the colour's coverage, rounded as the one-pixel lay rounds, plus the
// colour. The same bytes as one pixel at a time.
#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#elif defined(__ARM_NEON)
#include "NeonBlend.h"
#endif

namespace engine::sdl {

// A colour premultiplied by its coverage over the opaque pixel `d`.
inline void putPremultiplied(uint32_t& d, uint32_t s) {
  uint32_t a = s >> 24;
  if (a == 0) return;
  if (a == 0xFF) {
    d = s;
    return;
  }
  uint32_t ia = 255 - a;
  uint32_t rb = (d & 0xFF00FFu) * ia + 0x800080u;
  rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
  uint32_t g = ((d >> 8) & 0xFFu) * ia + 0x80u;
  g = ((g + (g >> 8)) >> 8) & 0xFFu;
  d = 0xFF000000u | ((s & 0xFF00FFu) + rb) | (((s >> 8) & 0xFFu) + g) << 8;
}

// Lays in[0, k) over out[0, k) for the largest k <= n that this path takes
// (a multiple of four with SSE2, of eight with NEON; none without either),
// and returns k; the rest is left to the one-pixel lay, putPremultiplied.
inline int premultipliedRun(uint32_t* out, const uint32_t* in, int n) {
  int i = 0;
#ifdef __SSE2__
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255), half = _mm_set1_epi16(128),
                alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  // d * (255 - a) / 255 rounded, in 16-bit lanes: t = d * (255 - a) + 128,
  // then (t + t / 256) / 256.
  auto through = [&](__m128i sp, __m128i dp) {
    __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sp, _MM_SHUFFLE(3, 3, 3, 3)),
                                    _MM_SHUFFLE(3, 3, 3, 3));
    __m128i t = _mm_add_epi16(_mm_mullo_epi16(dp, _mm_sub_epi16(full, a)), half);
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
  };
  for (; i + 4 <= n; i += 4) {
    __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
    __m128i a = _mm_and_si128(s, alpha);
    // Four clear colours leave the canvas as it is, four opaque ones
    // replace it.
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, zero)) == 0xFFFF) continue;
    auto* o = reinterpret_cast<__m128i*>(out + i);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, alpha)) == 0xFFFF) {
      _mm_storeu_si128(o, s);
      continue;
    }
    __m128i d = _mm_loadu_si128(o);
    __m128i lo = through(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
    __m128i hi = through(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
    __m128i mixed = _mm_add_epi8(_mm_packus_epi16(lo, hi), s);
    _mm_storeu_si128(o, _mm_or_si128(mixed, alpha));
  }
#elif defined(__ARM_NEON)
  i = neonPremultipliedRun(out, in, n);
#else
  (void)out;
  (void)in;
  (void)n;
#endif
  return i;
}

}  // namespace engine::sdl
