#include "engine/sdl/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#elif defined(__ARM_NEON)
#include "NeonBlend.h"
#endif

#include "PixelMath.h"
#include "PremultipliedRun.h"
#include "engine/sdl/Picture.h"
#include "engine/sdl/SampledPicture.h"

namespace engine::sdl {

namespace {

using pixel::div255;
using pixel::kOpaque;
using pixel::kPlain;

// `rgb` over the opaque pixel `d` at coverage `a` (0..255): red and blue are
// mixed side by side in one word, green on its own.
inline uint32_t mix(uint32_t d, uint32_t rgb, uint32_t a) {
  uint32_t ia = 255 - a;
  uint32_t rb = (rgb & 0xFF00FFu) * a + (d & 0xFF00FFu) * ia + 0x800080u;
  rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
  uint32_t g = ((rgb >> 8) & 0xFFu) * a + ((d >> 8) & 0xFFu) * ia + 0x80u;
  g = ((g + (g >> 8)) >> 8) & 0xFFu;
  return kOpaque | rb | g << 8;
}

// A picture's pixel over a canvas pixel.
inline void put(uint32_t& d, uint32_t s) {
  uint32_t a = s >> 24;
  if (a == 0xFF)
    d = s;
  else if (a != 0)
    d = mix(d, s, a);
}

// A picture's pixel multiplied by a tint.
inline uint32_t tinted(uint32_t s, Color4B t) {
  return div255((s >> 24) * t.a) << 24 | div255(((s >> 16) & 0xFF) * t.r) << 16 |
         div255(((s >> 8) & 0xFF) * t.g) << 8 | div255((s & 0xFF) * t.b);
}

#ifdef __SSE2__
// Four pictures' pixels over four canvas pixels, with the arithmetic of mix
// in 16-bit lanes: the same results, four at a time.
inline __m128i mix4(__m128i d, __m128i s) {
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255), half = _mm_set1_epi16(128);
  auto half4 = [&](__m128i sp, __m128i dp) {
    __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sp, _MM_SHUFFLE(3, 3, 3, 3)),
                                    _MM_SHUFFLE(3, 3, 3, 3));
    __m128i t = _mm_add_epi16(
        _mm_add_epi16(_mm_mullo_epi16(sp, a), _mm_mullo_epi16(dp, _mm_sub_epi16(full, a))), half);
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
  };
  __m128i lo = half4(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
  __m128i hi = half4(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
  return _mm_or_si128(_mm_packus_epi16(lo, hi), _mm_set1_epi32(static_cast<int>(kOpaque)));
}
#endif

void blendRun(uint32_t* out, const uint32_t* in, int n) {
  int i = 0;
#ifdef __SSE2__
  const __m128i alpha = _mm_set1_epi32(static_cast<int>(kOpaque));
  for (; i + 4 <= n; i += 4) {
    __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
    // Each pixel's alpha byte set or clear: four clear ones leave the
    // canvas as it is, four opaque ones replace it.
    int opaque = _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alpha), alpha));
    int clear = _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alpha), _mm_setzero_si128()));
    auto* o = reinterpret_cast<__m128i*>(out + i);
    if (clear == 0xFFFF) continue;
    if (opaque == 0xFFFF)
      _mm_storeu_si128(o, s);
    else
      _mm_storeu_si128(o, mix4(_mm_loadu_si128(o), s));
  }
#elif defined(__ARM_NEON)
  i = neonBlendRun(out, in, n);
#endif
  for (; i < n; ++i) put(out[i], in[i]);
}

void tintRun(uint32_t* out, const uint32_t* in, int n, Color4B tint) {
  for (int i = 0; i < n; ++i) put(out[i], tinted(in[i], tint));
}

void fillRun(uint32_t* out, int n, Color4B c) {
  uint32_t rgb = static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 | c.b;
  if (c.a == 255) {
    std::fill(out, out + n, kOpaque | rgb);
    return;
  }
  // A translucent colour is a run of one picture pixel blended over the
  // row, so it takes the vector blend (the same arithmetic as mix).
  constexpr int kRun = 64;
  std::array<uint32_t, kRun> run;
  run.fill(static_cast<uint32_t>(c.a) << 24 | rgb);
  for (int i = 0; i < n; i += kRun) blendRun(out + i, run.data(), std::min(kRun, n - i));
}

// A float in pixels as a whole number, toward zero; far-off values are held
// at a distance no canvas reaches, so the conversion is always defined.
inline int whole(float v) {
  constexpr float kFar = 1 << 24;
  if (!(v > -kFar)) return -(1 << 24);
  if (!(v < kFar)) return 1 << 24;
  return static_cast<int>(v);
}

// The first pixel whose centre is at or past `v`.
inline int firstCentre(float v) {
  return whole(std::ceil(std::clamp(v, -16777216.0f, 16777216.0f) - 0.5f));
}

// Where the edge from a to b (a above b) crosses the row centre y.
inline float edgeX(Vec2 a, Vec2 b, float y) {
  return a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
}

}  // namespace

Canvas::Box Canvas::Box::intersect(const Box& o) const {
  return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

Canvas::Box Canvas::Box::unite(const Box& o) const {
  return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

Canvas::Box Canvas::Box::around(const std::vector<Box>& boxes) {
  if (boxes.empty()) return {};
  Box all = boxes.front();
  for (const Box& b : boxes) all = all.unite(b);
  return all;
}

void Canvas::allocate(int width, int height) {
  size_t size = static_cast<size_t>(width) * static_cast<size_t>(height);
  if (own_.size() != size) own_.assign(size, kOpaque);
  pixels_ = own_.data();
  width_ = width;
  height_ = height;
  stride_ = width;
  clip_ = bounds();
}

void Canvas::borrow(uint32_t* pixels, int width, int height, int stride) {
  // The frame now lives elsewhere: a canvas of its own is not kept besides.
  std::vector<uint32_t>().swap(own_);
  pixels_ = pixels;
  width_ = width;
  height_ = height;
  stride_ = stride;
  clip_ = bounds();
}

void Canvas::clear(uint32_t rgb) {
  for (int y = 0; y < height_; ++y) std::fill(row(y), row(y) + width_, kOpaque | rgb);
}

void Canvas::copyFrom(const Canvas& other, const Box& box) {
  Box b = box.intersect(bounds()).intersect(other.bounds());
  if (b.empty()) return;
  for (int y = b.y0; y < b.y1; ++y)
    std::memcpy(row(y) + b.x0, other.pixels_ + static_cast<ptrdiff_t>(y) * other.stride_ + b.x0,
                static_cast<size_t>(b.width()) * sizeof(uint32_t));
}

void Canvas::fillRect(const Box& box, Color4B color) {
  Box b = box.intersect(clip_);
  if (b.empty() || color.a == 0) return;
  for (int y = b.y0; y < b.y1; ++y) fillRun(row(y) + b.x0, b.width(), color);
}

template <class SpanFn>
void Canvas::scan(const std::array<Vec2, 3>& points, SpanFn span) {
  for (const Vec2& p : points)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
  // Top to bottom, ties left to right: an edge shared by two triangles is
  // then computed from the same two ends in the same order in both, so they
  // meet on it exactly.
  std::array<Vec2, 3> v = points;
  std::sort(v.begin(), v.end(),
            [](Vec2 a, Vec2 b) { return a.y < b.y || (a.y == b.y && a.x < b.x); });
  if (v[0].y == v[2].y) return;
  int top = std::max(clip_.y0, firstCentre(v[0].y));
  int bottom = std::min(clip_.y1, firstCentre(v[2].y));
  for (int y = top; y < bottom; ++y) {
    float yc = static_cast<float>(y) + 0.5f;
    float xa = edgeX(v[0], v[2], yc);
    float xb = yc < v[1].y ? edgeX(v[0], v[1], yc) : edgeX(v[1], v[2], yc);
    if (xb < xa) std::swap(xa, xb);
    int start = firstCentre(xa);
    int x0 = std::max(clip_.x0, start);
    int x1 = std::min(clip_.x1, firstCentre(xb));
    if (x0 < x1) span(y, x0, x1, start);
  }
}

void Canvas::fillTriangle(const std::array<Vec2, 3>& points, Color4B color) {
  if (color.a == 0) return;
  scan(points, [&](int y, int x0, int x1, int) { fillRun(row(y) + x0, x1 - x0, color); });
}

void Canvas::copy(const Picture& picture, const Box& source, const Box& target, bool mirrorX,
                  bool mirrorY, Color4B tint) {
  int sw = source.width(), sh = source.height(), tw = target.width(), th = target.height();
  Box c = target.intersect(clip_);
  if (sw <= 0 || sh <= 0 || c.empty() || tint.a == 0) return;
  auto step = [](int s, int t) {
    return static_cast<uint32_t>((static_cast<uint64_t>(s) << 16) / t);
  };
  uint32_t stepX = step(sw, tw), stepY = step(sh, th);
  // The source row or column under target row or column i of the target,
  // counted from the target's own edge.
  auto under = [](int i, int s, int t, uint32_t inc, bool mirror) {
    int k = s == t ? i : static_cast<int>((inc / 2 + static_cast<uint64_t>(i) * inc) >> 16);
    k = std::min(k, s - 1);
    return mirror ? s - 1 - k : k;
  };
  bool plain = tint == kPlain;
  bool straight = sw == tw && !mirrorX;
  if (!straight) {
    columns_.clear();
    // The source columns run one way across the target, so the columns that
    // fall inside the picture are one run of target columns.
    int first = c.x1;
    for (int x = c.x0; x < c.x1; ++x) {
      int k = source.x0 + under(x - target.x0, sw, tw, stepX, mirrorX);
      if (k < 0 || k >= picture.width()) continue;
      if (columns_.empty()) first = x;
      columns_.push_back(k);
    }
    c.x0 = first;
    c.x1 = first + static_cast<int>(columns_.size());
  }
  // The target columns [x0, x1) whose source columns lie in [from, to).
  auto targetSpan = [&](Picture::Span s) {
    auto begin = columns_.begin(), end = columns_.end();
    auto at = [&](std::vector<int>::iterator i) { return c.x0 + static_cast<int>(i - begin); };
    if (!mirrorX)
      return Picture::Span{at(std::partition_point(begin, end, [&](int k) { return k < s.from; })),
                           at(std::partition_point(begin, end, [&](int k) { return k < s.to; }))};
    return Picture::Span{at(std::partition_point(begin, end, [&](int k) { return k >= s.to; })),
                         at(std::partition_point(begin, end, [&](int k) { return k >= s.from; }))};
  };
  for (int y = c.y0; y < c.y1; ++y) {
    int sy = source.y0 + under(y - target.y0, sh, th, stepY, mirrorY);
    if (sy < 0 || sy >= picture.height()) continue;
    const uint32_t* in = picture.row(sy);
    const Picture::Row& spans = picture.rowSpans(sy);
    uint32_t* out = row(y);
    if (straight) {
      // Source column x + offset lies under target column x.
      int offset = source.x0 - target.x0;
      int from = std::max(c.x0 + offset, spans.visible.from);
      int to = std::min(c.x1 + offset, spans.visible.to);
      if (from >= to) continue;
      // The target pixel of source column k.
      auto targetOf = [&](int k) { return out + (k - offset); };
      // The row's runs inside [from, to): opaque ones copied, the rest
      // blended, the clear columns between them skipped.
      for (const Picture::Run& run : picture.rowRuns(sy)) {
        if (run.from >= to) break;
        int a = std::max(run.from, from), b = std::min(run.to, to);
        if (a >= b) continue;
        if (!plain)
          tintRun(targetOf(a), in + a, b - a, tint);
        else if (run.opaque)
          std::memcpy(targetOf(a), in + a, static_cast<size_t>(b - a) * sizeof(uint32_t));
        else
          blendRun(targetOf(a), in + a, b - a);
      }
      continue;
    }
    auto col = [&](int x) { return columns_[static_cast<size_t>(x - c.x0)]; };
    // Each run's target columns: opaque ones take their source pixels, the
    // rest are gathered into one row first, then blended as a straight row
    // is.
    for (const Picture::Run& run : picture.rowRuns(sy)) {
      Picture::Span t = targetSpan({run.from, run.to});
      if (t.from >= t.to) continue;
      if (!plain) {
        for (int x = t.from; x < t.to; ++x) put(out[x], tinted(in[col(x)], tint));
      } else if (run.opaque) {
        for (int x = t.from; x < t.to; ++x) out[x] = in[col(x)];
      } else {
        gathered_.resize(static_cast<size_t>(t.to - t.from));
        for (int x = t.from; x < t.to; ++x) gathered_[static_cast<size_t>(x - t.from)] = in[col(x)];
        blendRun(out + t.from, gathered_.data(), t.to - t.from);
      }
    }
  }
}

void Canvas::copySmooth(const Picture& picture, const std::array<float, 4>& source,
                        const Box& target, const Box& within, Color4B tint) {
  smooth(picture, source, target, within, tint, true);
}

void Canvas::sampleSmooth(const Picture& picture, const std::array<float, 4>& source,
                          const Box& target, const Box& within, Color4B tint) {
  smooth(picture, source, target, within, tint, false);
}

void Canvas::smooth(const Picture& picture, const std::array<float, 4>& source, const Box& target,
                    const Box& within, Color4B tint, bool lay) {
  Box in = within.intersect({0, 0, picture.width(), picture.height()});
  Box c = target.intersect(clip_);
  if (in.empty() || c.empty() || tint.a == 0) return;
  smoothRow_.setColumns(c.x0, c.x1, target.x0, target.width(), source[0], source[2], in.x0, in.x1);
  SmoothRow::taps(rowTaps_, c.y0, c.y1, target.y0, target.height(), source[1], source[3], in.y0,
                  in.y1);
  for (int y = c.y0; y < c.y1; ++y) {
    const SmoothRow::Tap& ty = rowTaps_[static_cast<size_t>(y - c.y0)];
    // Only the columns that show in either of the two source rows.
    const Picture::Row &r0 = picture.rowSpans(ty.i0), &r1 = picture.rowSpans(ty.i1);
    bool e0 = r0.visible.from >= r0.visible.to, e1 = r1.visible.from >= r1.visible.to;
    if (e0 && e1) continue;
    int from = e0   ? r1.visible.from
               : e1 ? r0.visible.from
                    : std::min(r0.visible.from, r1.visible.from);
    int to = e0 ? r1.visible.to : e1 ? r0.visible.to : std::max(r0.visible.to, r1.visible.to);
    const uint32_t *r0Pixels = picture.premultipliedRow(ty.i0),
                   *r1Pixels = picture.premultipliedRow(ty.i1);
    if (lay)
      smoothRow_.draw(row(y) + c.x0, from, to, r0Pixels, r1Pixels, ty.w, tint);
    else
      smoothRow_.sample(row(y) + c.x0, from, to, r0Pixels, r1Pixels, ty.w, tint);
  }
}

void Canvas::drawTriangle(const Picture& picture, const std::array<Vec2, 3>& points,
                          const std::array<Vec2, 3>& texCoords, const Box& within, Color4B tint) {
  drawTriangle(picture, points, texCoords, within, tint, clip_.x0);
}

void Canvas::drawTriangle(const Picture& picture, const std::array<Vec2, 3>& points,
                          const std::array<Vec2, 3>& texCoords, const Box& within, Color4B tint,
                          int steppedFrom) {
  Box in = within.intersect({0, 0, picture.width(), picture.height()});
  if (in.empty() || tint.a == 0) return;
  const Vec2 &p0 = points[0], &p1 = points[1], &p2 = points[2];
  const Vec2 &t0 = texCoords[0], &t1 = texCoords[1], &t2 = texCoords[2];
  float ax = p1.x - p0.x, ay = p1.y - p0.y, bx = p2.x - p0.x, by = p2.y - p0.y;
  float det = ax * by - bx * ay;
  if (det == 0 || !std::isfinite(det)) return;
  // The picture's point under each canvas point, as steps along x and y.
  float dudx = ((t1.x - t0.x) * by - (t2.x - t0.x) * ay) / det;
  float dudy = ((t2.x - t0.x) * ax - (t1.x - t0.x) * bx) / det;
  float dvdx = ((t1.y - t0.y) * by - (t2.y - t0.y) * ay) / det;
  float dvdy = ((t2.y - t0.y) * ax - (t1.y - t0.y) * bx) / det;
  bool plain = tint == kPlain;
  scan(points, [&](int y, int x0, int x1, int start) {
    int from = std::min(std::max(start, steppedFrom), x0);
    float cx = static_cast<float>(from) + 0.5f - p0.x, cy = static_cast<float>(y) + 0.5f - p0.y;
    float u = t0.x + dudx * cx + dudy * cy;
    float v = t0.y + dvdx * cx + dvdy * cy;
    for (int x = from; x < x0; ++x) {
      u += dudx;
      v += dvdx;
    }
    uint32_t* out = row(y);
    for (int x = x0; x < x1; ++x, u += dudx, v += dvdx) {
      int sx = std::clamp(whole(std::floor(u)), in.x0, in.x1 - 1);
      int sy = std::clamp(whole(std::floor(v)), in.y0, in.y1 - 1);
      uint32_t s = picture.row(sy)[sx];
      put(out[x], plain ? s : tinted(s, tint));
    }
  });
}

void Canvas::drawSampled(const SampledPicture& sampled, int x, int y) {
  Box c = Box{x, y, x + sampled.width(), y + sampled.height()}.intersect(clip_);
  for (int ty = c.y0; ty < c.y1; ++ty) {
    const Picture::Span& shown = sampled.shown(ty - y);
    int from = std::max(c.x0, x + shown.from), to = std::min(c.x1, x + shown.to);
    if (from >= to) continue;
    const uint32_t* in = sampled.colours(ty - y) + (from - x - shown.from);
    uint32_t* out = row(ty) + from;
    int n = to - from;
    for (int i = premultipliedRun(out, in, n); i < n; ++i) putPremultiplied(out[i], in[i]);
  }
}

}  // namespace engine::sdl
