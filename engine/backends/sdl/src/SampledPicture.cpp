#include "engine/sdl/SampledPicture.h"

#include <algorithm>

namespace engine::sdl {

SampledPicture::SampledPicture(const Picture& picture, const std::array<float, 4>& source,
                               int width, int height, const Canvas::Box& within, Color4B tint)
    : width_(width), height_(height) {
  Canvas black, white;
  const Canvas::Box all{0, 0, width, height};
  black.allocate(width, height);
  white.allocate(width, height);
  black.fillRect(all, {0, 0, 0, 255});
  white.fillRect(all, {255, 255, 255, 255});
  black.copySmooth(picture, source, all, within, tint);
  white.copySmooth(picture, source, all, within, tint);
  rows_.resize(static_cast<size_t>(height));
  std::vector<uint32_t> line(static_cast<size_t>(width));
  for (int y = 0; y < height; ++y) {
    const uint32_t* b = black.pixels() + static_cast<ptrdiff_t>(y) * black.stride();
    const uint32_t* w = white.pixels() + static_cast<ptrdiff_t>(y) * white.stride();
    Picture::Span span{width, 0};
    for (int x = 0; x < width; ++x) {
      // The white let through is 255 less the coverage, in every channel.
      uint32_t through = (w[x] & 0xFFu) - (b[x] & 0xFFu);
      uint32_t alpha = 255 - through;
      line[static_cast<size_t>(x)] = alpha << 24 | (b[x] & 0xFFFFFFu);
      if (alpha == 0) continue;
      span.from = std::min(span.from, x);
      span.to = x + 1;
    }
    Row& r = rows_[static_cast<size_t>(y)];
    r.offset = pixels_.size();
    if (span.to <= span.from) continue;
    r.shown = span;
    pixels_.insert(pixels_.end(), line.begin() + span.from, line.begin() + span.to);
  }
  pixels_.shrink_to_fit();
}

}  // namespace engine::sdl
