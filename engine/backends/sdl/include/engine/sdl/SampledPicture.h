#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/Color.h"
#include "engine/sdl/Canvas.h"
#include "engine/sdl/Picture.h"

namespace engine::sdl {

// A picture stretched smoothly to a size, kept as the colours the canvas's
// smooth copy mixes for each target pixel (premultiplied by their coverage,
// tinted), so that drawing the same stretch again, wherever it is placed,
// only lays those colours over the canvas: the samples of a smooth copy
// depend on where a pixel lies in the target, not on where the target lies.
// Made by the smooth copy itself (Canvas::sampleSmooth), which writes the
// colours it would lay. Only the columns of each row with any coverage are
// kept.
class SampledPicture {
 public:
  SampledPicture(const Picture& picture, const std::array<float, 4>& source, int width, int height,
                 const Canvas::Box& within, Color4B tint);

  int width() const { return width_; }
  int height() const { return height_; }
  // The columns of row y with any coverage, and their colours (0xAARRGGBB
  // premultiplied), the first at column shown(y).from.
  const Picture::Span& shown(int y) const { return rows_[static_cast<size_t>(y)].shown; }
  const uint32_t* colours(int y) const {
    return pixels_.data() + rows_[static_cast<size_t>(y)].offset;
  }
  size_t bytes() const { return pixels_.size() * sizeof(uint32_t) + rows_.size() * sizeof(Row); }

 private:
  int width_;
  int height_;
  struct Row {
    Picture::Span shown;
    size_t offset = 0;
  };
  std::vector<uint32_t> pixels_;
  std::vector<Row> rows_;
};

}  // namespace engine::sdl
