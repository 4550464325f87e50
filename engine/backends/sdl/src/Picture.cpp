#include "engine/sdl/Picture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine::sdl {

namespace {

// Clear or opaque columns are left out or copied on their own only in
// stretches this long: a shorter one costs less blended with its
// neighbours (the vector blend passes over clear and opaque pixels nearly
// as fast as it would skip or copy them) than as a run of its own.
constexpr int kWorthARun = 64;

// Four pixels in one vector register (SSE2, NEON or WebAssembly's SIMD).
typedef uint32_t Quad __attribute__((vector_size(16)));

// Whether the sixteen pixels from `px` are all clear, and whether they are
// all opaque: their alphas or-ed and and-ed together, four at a time.
struct Alike {
  bool clear;
  bool opaque;
};
inline Alike alike16(const uint32_t* px) {
  Quad any = {0, 0, 0, 0}, all = {0xFF, 0xFF, 0xFF, 0xFF};
  for (int i = 0; i < 16; i += 4) {
    Quad q;
    std::memcpy(&q, px + i, sizeof q);
    any |= q >> 24;
    all &= q >> 24;
  }
  return {(any[0] | any[1] | any[2] | any[3]) == 0, (all[0] & all[1] & all[2] & all[3]) == 0xFF};
}

// Red and blue swapped in one pixel or in a vector of four.
template <class Pixels>
Pixels swapRedBlue(Pixels c) {
  return (c & 0xFF00FF00u) | (c >> 16 & 0xFFu) | (c & 0xFFu) << 16;
}

}  // namespace

Picture Picture::fromSurface(SDL_Surface* surface) {
  Picture p;
  if (!surface) return p;
  p.width_ = surface->w;
  p.height_ = surface->h;
  p.pixels_.resize(static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h));
  // Most files decode to packed pixels, converted here in one pass straight
  // into the picture's own; a palette or a colour key (a pixel value that
  // stands for "clear") goes through SDL's surface conversion, which turns
  // them into coverage.
  bool converted = false;
  if (surface->format->format == SDL_PIXELFORMAT_ABGR8888 ||
      surface->format->format == SDL_PIXELFORMAT_ARGB8888) {
    // What PNG files decode to (bytes R, G, B, A in memory on a little-endian
    // machine), or the picture's own layout already: red and blue swapped
    // four pixels at a time, or a plain copy.
    const bool swap = surface->format->format == SDL_PIXELFORMAT_ABGR8888;
    p.rows_.assign(static_cast<size_t>(p.height_), Row{});
    p.opaque_ = true;
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
      const auto* in = reinterpret_cast<const uint32_t*>(
          static_cast<const Uint8*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch);
      uint32_t* out = p.pixels_.data() + static_cast<size_t>(y) * surface->w;
      // Each row scanned while it is still in the cache.
      if (!swap) {
        std::memcpy(out, in, static_cast<size_t>(surface->w) * 4);
        p.scanRow(y);
        continue;
      }
      int x = 0;
      for (; x + 4 <= surface->w; x += 4) {
        Quad c;
        std::memcpy(&c, in + x, sizeof c);
        c = swapRedBlue(c);
        std::memcpy(out + x, &c, sizeof c);
      }
      for (; x < surface->w; ++x) out[x] = swapRedBlue(in[x]);
      p.scanRow(y);
    }
    SDL_UnlockSurface(surface);
    return p;
  }
  if (!SDL_ISPIXELFORMAT_INDEXED(surface->format->format) && !SDL_HasColorKey(surface)) {
    SDL_LockSurface(surface);
    converted = SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels,
                                  surface->pitch, SDL_PIXELFORMAT_ARGB8888, p.pixels_.data(),
                                  surface->w * 4) == 0;
    SDL_UnlockSurface(surface);
  }
  if (!converted) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return Picture();
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y)
      std::memcpy(p.pixels_.data() + static_cast<size_t>(y) * argb->w,
                  static_cast<const Uint8*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch,
                  static_cast<size_t>(argb->w) * 4);
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
  }
  p.scanRows();
  return p;
}

void Picture::premultiply() const {
  premultiplied_.resize(pixels_.size());
  for (size_t i = 0; i < pixels_.size(); ++i) {
    uint32_t c = pixels_[i], pa = c >> 24;
    // Each colour weighted by its coverage (x * a / 255, rounded).
    auto cover = [pa](uint32_t v) {
      uint32_t x = v * pa + 128;
      return (x + (x >> 8)) >> 8;
    };
    premultiplied_[i] =
        pa << 24 | cover(c >> 16 & 0xFF) << 16 | cover(c >> 8 & 0xFF) << 8 | cover(c & 0xFF);
  }
}

Picture Picture::resampled(int width, int height, float unit) const {
  Picture p;
  if (empty() || width <= 0 || height <= 0) return p;
  p.width_ = width;
  p.height_ = height;
  p.unit_ = unit;
  p.pixels_.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  // Where each new column and row falls between two of the old ones.
  struct Tap {
    int i0, i1;
    uint32_t w;
  };
  auto taps = [](int to, int from) {
    std::vector<Tap> t(static_cast<size_t>(to));
    double step = static_cast<double>(from) / to;
    for (int i = 0; i < to; ++i) {
      double u = std::max(0.0, (i + 0.5) * step - 0.5);
      int i0 = std::min(static_cast<int>(u), from - 1);
      t[static_cast<size_t>(i)] = {i0, std::min(i0 + 1, from - 1),
                                   static_cast<uint32_t>(std::lround((u - i0) * 256))};
    }
    return t;
  };
  std::vector<Tap> cols = taps(width, width_), rows = taps(height, height_);
  for (int y = 0; y < height; ++y) {
    const Tap& ty = rows[static_cast<size_t>(y)];
    uint32_t* out = p.pixels_.data() + static_cast<size_t>(y) * width;
    for (int x = 0; x < width; ++x) {
      const Tap& tx = cols[static_cast<size_t>(x)];
      uint32_t c = blended(tx.i0, tx.i1, tx.w, ty.i0, ty.i1, ty.w);
      uint32_t a = c >> 24;
      // Kept as the pixels of files are: colours not weighted by coverage.
      if (a == 0) {
        out[x] = 0;
      } else if (a == 255) {
        out[x] = c;
      } else {
        auto plain = [a](uint32_t v) { return std::min(255u, (v * 255 + a / 2) / a); };
        out[x] =
            a << 24 | plain((c >> 16) & 0xFF) << 16 | plain((c >> 8) & 0xFF) << 8 | plain(c & 0xFF);
      }
    }
  }
  p.scanRows();
  return p;
}

void Picture::scanRows() {
  rows_.assign(static_cast<size_t>(height_), Row{});
  runs_.clear();
  opaque_ = true;
  for (int y = 0; y < height_; ++y) scanRow(y);
}

void Picture::scanRow(int y) {
  const uint32_t* px = row(y);
  Row& r = rows_[static_cast<size_t>(y)];
  auto alpha = [px](int x) { return px[x] >> 24; };
  // Sixteen pixels a test where they are alike (most of a picture is wide
  // clear margins, see-through stretches or solid runs), one at a time at
  // the edges of each.
  auto clear16 = [px](int x) { return alike16(px + x).clear; };
  auto opaque16 = [px](int x) { return alike16(px + x).opaque; };
  int first = 0, last = width_;
  while (first + 16 <= last && clear16(first)) first += 16;
  while (first < last && alpha(first) == 0) ++first;
  while (last - 16 >= first && clear16(last - 16)) last -= 16;
  while (last > first && alpha(last - 1) == 0) --last;
  r.visible = {first, last};
  r.firstRun = static_cast<int>(runs_.size());
  // Columns [from, to) to the row's runs, joined to the last one when they
  // follow it and are of its kind.
  auto add = [&](int from, int to, bool opaque) {
    if (runs_.size() > static_cast<size_t>(r.firstRun) && runs_.back().to == from &&
        runs_.back().opaque == opaque)
      runs_.back().to = to;
    else
      runs_.push_back({from, to, opaque});
  };
  bool allOpaque = first == 0 && last == width_;
  for (int x = first; x < last;) {
    if (x + 16 > last) {
      // The last few columns.
      for (int i = x; i < last; ++i) allOpaque = allOpaque && alpha(i) == 0xFF;
      add(x, last, false);
      break;
    }
    auto [clear, opaque] = alike16(px + x);
    if (clear || opaque) {
      // A stretch all clear or all opaque, to its last column: left out or
      // copied when it is long enough to be worth a run of its own.
      uint32_t kind = alpha(x);
      int start = x;
      x += 16;
      while (x + 16 <= last && (clear ? clear16(x) : opaque16(x))) x += 16;
      while (x < last && alpha(x) == kind) ++x;
      allOpaque = allOpaque && opaque;
      if (x - start < kWorthARun)
        add(start, x, false);
      else if (opaque)
        add(start, x, true);
      continue;
    }
    // Sixteen mixed columns are blended. When the last eight or more are
    // clear or all opaque, the next test starts where they start, so that
    // a stretch of such columns long enough for a run is found wherever it
    // lies, at most seven of its columns late.
    allOpaque = false;
    int end = x + 16, from = end - 1;
    uint32_t kind = alpha(from);
    if (kind == 0 || kind == 0xFF) {
      while (from > x && alpha(from - 1) == kind) --from;
      if (end - from >= 8) end = from;
    }
    add(x, end, false);
    x = end;
  }
  r.runCount = static_cast<int>(runs_.size()) - r.firstRun;
  opaque_ = opaque_ && allOpaque;
}

}  // namespace engine::sdl
