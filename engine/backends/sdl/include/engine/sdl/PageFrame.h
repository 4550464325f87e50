#pragma once

#include <cstdint>
#include <vector>

#include "engine/sdl/Canvas.h"

namespace engine::sdl {

// A canvas's frame in the layout a page's 2D context takes (bytes R, G, B,
// 255 in reading order; the canvas keeps 0x??RRGGBB, bytes B, G, R, ? in
// memory), as an image of the canvas's size of which only the boxes that
// changed are converted again each frame: the page puts just those boxes of
// it on its canvas.
class PageFrame {
 public:
  // Converts what the page needs of `canvas` and gives the boxes it
  // converted, in canvas pixels: all of it when `whole` (the page lost its
  // pixels, or never had them), when no boxes are told or when the canvas
  // took another size; else the `changed` boxes inside the canvas, and the
  // one box around them when there are many, each box being a call to the
  // page.
  const std::vector<Canvas::Box>& take(const Canvas& canvas,
                                       const std::vector<Canvas::Box>* changed, bool whole);

  // The image's bytes, row after row of width() pixels.
  const uint8_t* rgba() const { return reinterpret_cast<const uint8_t*>(rgba_.data()); }
  int width() const { return width_; }
  int height() const { return height_; }

  // The most boxes of a frame put on the page one by one. A box is a call
  // from the game to the page that costs some microseconds; a field of
  // fifteen visitors changes some 55 boxes a frame, a quarter of its
  // pixels, and the one box around them holds a third more.
  static constexpr size_t kMostBoxes = 64;

 private:
  void convert(const Canvas& canvas, const Canvas::Box& box);

  // Words whose bytes in memory are R, G, B, 255 (every target of the game
  // is little-endian).
  std::vector<uint32_t> rgba_;
  int width_ = 0;
  int height_ = 0;
  std::vector<Canvas::Box> boxes_;
};

}  // namespace engine::sdl
