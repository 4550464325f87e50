#include "engine/sdl/Picture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine::sdl {

Picture Picture::fromSurface(SDL_Surface* surface) {
  Picture p;
  if (!surface) return p;
  SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                          ? surface
                          : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) return p;
  p.width_ = argb->w;
  p.height_ = argb->h;
  p.pixels_.resize(static_cast<size_t>(argb->w) * static_cast<size_t>(argb->h));
  SDL_LockSurface(argb);
  for (int y = 0; y < argb->h; ++y)
    std::memcpy(p.pixels_.data() + static_cast<size_t>(y) * argb->w,
                static_cast<const Uint8*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch,
                static_cast<size_t>(argb->w) * 4);
  SDL_UnlockSurface(argb);
  if (argb != surface) SDL_FreeSurface(argb);
  p.scanRows();
  return p;
}

uint32_t Picture::blended(int x0, int x1, uint32_t wx, int y0, int y1, uint32_t wy) const {
  const uint32_t* r0 = row(y0);
  const uint32_t* r1 = row(y1);
  const uint32_t px[4] = {r0[x0], r0[x1], r1[x0], r1[x1]};
  const uint32_t w[4] = {(256 - wx) * (256 - wy), wx * (256 - wy), (256 - wx) * wy, wx * wy};
  uint32_t a = 0, r = 0, g = 0, b = 0;
  for (int i = 0; i < 4; ++i) {
    uint32_t pa = px[i] >> 24;
    if (pa == 0 || w[i] == 0) continue;
    // Each colour weighted by its coverage (x * a / 255, rounded).
    auto cover = [pa](uint32_t c) {
      uint32_t x = c * pa + 128;
      return (x + (x >> 8)) >> 8;
    };
    a += w[i] * pa;
    r += w[i] * cover((px[i] >> 16) & 0xFF);
    g += w[i] * cover((px[i] >> 8) & 0xFF);
    b += w[i] * cover(px[i] & 0xFF);
  }
  auto round16 = [](uint32_t v) { return (v + 32768) >> 16; };
  return round16(a) << 24 | round16(r) << 16 | round16(g) << 8 | round16(b);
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
  opaque_ = true;
  for (int y = 0; y < height_; ++y) {
    const uint32_t* px = row(y);
    Row& r = rows_[static_cast<size_t>(y)];
    int first = 0, last = width_;
    while (first < last && px[first] >> 24 == 0) ++first;
    while (last > first && px[last - 1] >> 24 == 0) --last;
    r.visible = {first, last};
    r.opaque = {first, first};
    for (int x = first; x < last;) {
      if (px[x] >> 24 != 0xFF) {
        ++x;
        continue;
      }
      int start = x;
      while (x < last && px[x] >> 24 == 0xFF) ++x;
      if (x - start > r.opaque.to - r.opaque.from) r.opaque = {start, x};
    }
    if (r.opaque.from != 0 || r.opaque.to != width_) opaque_ = false;
  }
}

}  // namespace engine::sdl
