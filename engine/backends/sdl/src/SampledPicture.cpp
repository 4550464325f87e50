/*
 * Samples a picture once at its target size, then stores for each row just the stretch from its
 * first to its last pixel that isn't clear, all rows packed end to end in one vector.
 */
#include "engine/sdl/SampledPicture.h"

#include <algorithm>

namespace engine::sdl {

SampledPicture::SampledPicture(const Picture& picture, const std::array<float, 4>& source,
                               int width, int height, const Canvas::Box& within, Color4B tint)
    : width_(width), height_(height) {
  // The colours of every target pixel, clear where none are written.
  std::vector<uint32_t> samples(static_cast<size_t>(width) * static_cast<size_t>(height));
  Canvas canvas;
  canvas.borrow(samples.data(), width, height, width);
  canvas.sampleSmooth(picture, source, {0, 0, width, height}, within, tint);
  rows_.resize(static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    const uint32_t* line = samples.data() + static_cast<ptrdiff_t>(y) * width;
    // Starts empty, with `from` at the far end so the first shown pixel lowers it. Pixels shown at
    // 2 and 5 give 2 to 6: four are stored, clear ones between included.
    Picture::Span span{width, 0};
    for (int x = 0; x < width; ++x) {
      if (line[x] >> 24 == 0) continue;
      span.from = std::min(span.from, x);
      span.to = x + 1;
    }
    Row& r = rows_[static_cast<size_t>(y)];
    r.offset = pixels_.size();
    if (span.to <= span.from) continue;
    r.shown = span;
    pixels_.insert(pixels_.end(), line + span.from, line + span.to);
  }
  pixels_.shrink_to_fit();
}

}  // namespace engine::sdl
