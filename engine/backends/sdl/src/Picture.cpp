/*
 * Copies an SDL surface into a packed ARGB array and then measures the alpha of each row: the span
 * left after trimming fully transparent ends, and the longest fully opaque run. A null surface or
 * a failed conversion gives back a default Picture. The caller keeps its surface; just the
 * converted copy is freed here.
 */
#include "engine/sdl/Picture.h"

#include <SDL.h>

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
  // Rows are copied one at a time because a surface's pitch may be wider than its pixels.
  for (int y = 0; y < argb->h; ++y)
    std::memcpy(p.pixels_.data() + static_cast<size_t>(y) * argb->w,
                static_cast<const Uint8*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch,
                static_cast<size_t>(argb->w) * 4);
  SDL_UnlockSurface(argb);
  if (argb != surface) SDL_FreeSurface(argb);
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
    // Alphas 0, 255, 255, 128, 255, 0 give visible {1, 5} and opaque {1, 3}; of equal runs the
    // first stays. A fully transparent row leaves both spans empty at width_.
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
