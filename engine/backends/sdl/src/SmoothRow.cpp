#include "engine/sdl/SmoothRow.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "PixelMath.h"
#include "PremultipliedRun.h"
#include "engine/sdl/Picture.h"

namespace engine::sdl {

// The vector form reads a pixel's bytes as blue, green, red, alpha.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__);

namespace {

using pixel::div255;
using pixel::kOpaque;
using pixel::kPlain;

// A premultiplied colour multiplied by a tint, whose alpha scales it all.
inline uint32_t tintedPremultiplied(uint32_t s, Color4B t) {
  auto by = [&](uint32_t c, uint32_t k) { return div255(div255(c * k) * t.a); };
  return div255((s >> 24) * t.a) << 24 | by((s >> 16) & 0xFF, t.r) << 16 |
         by((s >> 8) & 0xFF, t.g) << 8 | by(s & 0xFF, t.b);
}

#if defined(__SSE2__) || defined(__ARM_NEON) || defined(__wasm_simd128__)
// Two pixels' channels in 16-bit lanes (blue, green, red, alpha, then the
// second pixel's), and their bytes; the compiler maps these onto the
// processor's own vector instructions.
typedef uint16_t Lanes __attribute__((vector_size(16)));
typedef uint8_t Bytes __attribute__((vector_size(8)));
typedef uint64_t Halves __attribute__((vector_size(16)));

inline Lanes splat(uint32_t v) {
  return Lanes{} + static_cast<uint16_t>(v);
}

inline Lanes widen(const uint32_t* p) {
  Bytes b;
  std::memcpy(&b, p, sizeof b);
  return __builtin_convertvector(b, Lanes);
}

// Each lane's x / 255 rounded to the nearest, as div255.
inline Lanes div255(Lanes x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// One weight for the four channels of a pixel, in a 64-bit half.
inline uint64_t weight(uint32_t w) {
  return w * 0x0001000100010001ull;
}
#endif

}  // namespace

void SmoothRow::taps(std::vector<Tap>& out, int from, int to, int t0, int n, float s0, float s1,
                     int lo, int hi) {
  out.clear();
  float step = (s1 - s0) / static_cast<float>(n);
  float top = static_cast<float>(hi - 1);
  for (int i = from; i < to; ++i) {
    float u = s0 + (static_cast<float>(i - t0) + 0.5f) * step - 0.5f;
    u = std::isfinite(u) ? std::clamp(u, static_cast<float>(lo), top) : top;
    int i0 = static_cast<int>(u);
    auto w = static_cast<uint32_t>(std::lround((u - static_cast<float>(i0)) * 256));
    out.push_back({i0, std::min(i0 + 1, hi - 1), std::min(w, 256u)});
  }
}

void SmoothRow::setColumns(int from, int to, int t0, int n, float s0, float s1, int lo, int hi) {
  taps(columns_, from, to, t0, n, s0, s1, lo, hi);
  lo_ = hi - 1;
  hi_ = lo;
  for (const Tap& t : columns_) {
    lo_ = std::min(lo_, t.i0);
    hi_ = std::max(hi_, t.i1);
  }
}

template <bool kLay>
void SmoothRow::mixPlain(uint32_t* out, int visibleFrom, int visibleTo, const uint32_t* r0,
                         const uint32_t* r1, uint32_t wy, Color4B tint) const {
  bool plain = tint == kPlain;
  for (size_t x = 0; x < columns_.size(); ++x) {
    const Tap& tx = columns_[x];
    if (tx.i1 < visibleFrom || tx.i0 >= visibleTo) continue;
    uint32_t px = Picture::between(r0, r1, tx.i0, tx.i1, tx.w, wy);
    if (!plain) px = tintedPremultiplied(px, tint);
    if constexpr (kLay)
      putPremultiplied(out[x], px);
    else
      out[x] = px;
  }
}

void SmoothRow::drawPlain(uint32_t* out, int visibleFrom, int visibleTo, const uint32_t* r0,
                          const uint32_t* r1, uint32_t wy, Color4B tint) const {
  mixPlain<true>(out, visibleFrom, visibleTo, r0, r1, wy, tint);
}

void SmoothRow::samplePlain(uint32_t* out, int visibleFrom, int visibleTo, const uint32_t* r0,
                            const uint32_t* r1, uint32_t wy, Color4B tint) const {
  mixPlain<false>(out, visibleFrom, visibleTo, r0, r1, wy, tint);
}

void SmoothRow::draw(uint32_t* out, int visibleFrom, int visibleTo, const uint32_t* r0,
                     const uint32_t* r1, uint32_t wy, Color4B tint) {
#if defined(__SSE2__) || defined(__ARM_NEON) || defined(__wasm_simd128__)
  mix<true>(out, visibleFrom, visibleTo, r0, r1, wy, tint);
#else
  drawPlain(out, visibleFrom, visibleTo, r0, r1, wy, tint);
#endif
}

void SmoothRow::sample(uint32_t* out, int visibleFrom, int visibleTo, const uint32_t* r0,
                       const uint32_t* r1, uint32_t wy, Color4B tint) {
#if defined(__SSE2__) || defined(__ARM_NEON) || defined(__wasm_simd128__)
  mix<false>(out, visibleFrom, visibleTo, r0, r1, wy, tint);
#else
  samplePlain(out, visibleFrom, visibleTo, r0, r1, wy, tint);
#endif
}

#if defined(__SSE2__) || defined(__ARM_NEON) || defined(__wasm_simd128__)
template <bool kLay>
void SmoothRow::mix(uint32_t* out, int visibleFrom, int visibleTo, const uint32_t* r0,
                    const uint32_t* r1, uint32_t wy, Color4B tint) {
  const Tap* columns = columns_.data();
  // The pixels at both ends whose taps reach no column that shows.
  auto shows = [&](const Tap& t) { return t.i1 >= visibleFrom && t.i0 < visibleTo; };
  int first = 0, last = static_cast<int>(columns_.size());
  while (first < last && !shows(columns[first])) ++first;
  while (last > first && !shows(columns[last - 1])) --last;
  if (first == last) return;
  // A tap between i0 and i1 = i0 or i0 + 1 that reaches [visibleFrom,
  // visibleTo) lies inside [visibleFrom - 1, visibleTo]: only those columns
  // of the taps' range are needed.
  int lo = std::max(lo_, visibleFrom - 1), hi = std::min(hi_, visibleTo);
  // Down the two rows first, for each source column once: (256 - wy) of r0
  // and wy of r1, at most 255 * 256 in each lane, nothing rounded yet.
  mixed_.resize(static_cast<size_t>(hi - lo + 2));
  {
    const Lanes above = splat(256 - wy), below = splat(wy);
    for (int k = lo; k <= hi; k += 2) {
      // Two columns at a time; a last one left over is read alone, as the
      // column after it may lie outside the picture.
      Lanes v;
      if (k + 1 <= hi) {
        v = widen(r0 + k) * above + widen(r1 + k) * below;
      } else {
        uint32_t p0[2] = {r0[k], 0}, p1[2] = {r1[k], 0};
        v = widen(p0) * above + widen(p1) * below;
      }
      std::memcpy(&mixed_[static_cast<size_t>(k - lo)], &v, sizeof v);
    }
  }
  // Then across, two target pixels at a time. With a = 256 - w of column
  // i0 and w of i1, the sum a * v0 + w * v1 (under 2^24) rounded to 1/65536
  // is what the plain form rounds: it is taken as its top and bottom bytes'
  // sums, H = a * (v0 >> 8) + w * (v1 >> 8) and L = a * (v0 & 255) + w *
  // (v1 & 255), each under 2^16, and (256 H + L + 32768) >> 16 is
  // (H + (L >> 8) + 128) >> 8, which stays under 2^16 as well.
  bool plain = tint == kPlain;
  const Lanes by = {tint.b, tint.g, tint.r, 255, tint.b, tint.g, tint.r, 255};
  const Lanes byAlpha = splat(tint.a);
  auto mixedAt = [&](int k) { return mixed_[static_cast<size_t>(k - lo)]; };
  for (int x = first; x < last; x += 2) {
    const Tap& p = columns[x];
    // An odd pixel at the end is paired with itself and stored alone.
    const Tap& q = x + 1 < last ? columns[x + 1] : p;
    uint64_t p0 = mixedAt(p.i0), p1 = mixedAt(p.i1), q0 = mixedAt(q.i0), q1 = mixedAt(q.i1);
    // No coverage in any of the columns (alpha is the top lane): no colour
    // either, as a premultiplied colour is at most its alpha, and the
    // canvas stays as it is.
    if ((p0 | p1 | q0 | q1) >> 48 == 0) continue;
    Lanes v0 = reinterpret_cast<Lanes>(Halves{p0, q0});
    Lanes v1 = reinterpret_cast<Lanes>(Halves{p1, q1});
    Lanes a = reinterpret_cast<Lanes>(Halves{weight(256 - p.w), weight(256 - q.w)});
    Lanes w = reinterpret_cast<Lanes>(Halves{weight(p.w), weight(q.w)});
    Lanes high = (v0 >> 8) * a + (v1 >> 8) * w;
    Lanes low = (v0 & 255) * a + (v1 & 255) * w;
    Lanes s = (high + (low >> 8) + 128) >> 8;
    if (!plain) s = div255(div255(s * by) * byAlpha);
    // Both clear: the canvas stays as it is; both opaque: they replace it.
    if ((s[3] | s[7]) == 0) continue;
    uint32_t opaque = 0;
    if constexpr (kLay) {
      if ((s[3] & s[7]) != 255) {
        Lanes cover = __builtin_shufflevector(s, s, 3, 3, 3, 3, 7, 7, 7, 7);
        uint32_t d[2] = {out[x], x + 1 < last ? out[x + 1] : out[x]};
        s += div255(widen(d) * (255 - cover));
      }
      opaque = kOpaque;
    }
    Bytes b = __builtin_convertvector(s, Bytes);
    uint32_t put[2];
    std::memcpy(put, &b, sizeof put);
    out[x] = put[0] | opaque;
    if (x + 1 < last) out[x + 1] = put[1] | opaque;
  }
}
#endif

}  // namespace engine::sdl
