// A page's image of the canvas: its bytes are R, G, B, 255 wherever it was
// converted, whatever the canvas's unused byte; the first frame, a whole one
// and one of another size convert everything, the others only the boxes
// that changed, cut to the canvas, and many boxes go as the one around them.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/sdl/Canvas.h"
#include "engine/sdl/PageFrame.h"

namespace engine::sdl {
namespace {

// Pixels of a canvas `width` wide, rows `stride` apart, each different,
// with a different unused byte in each, from `seed`.
std::vector<uint32_t> pixels(int width, int height, int stride, uint32_t seed) {
  std::vector<uint32_t> p(static_cast<size_t>(stride) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint32_t v = (static_cast<uint32_t>(y * width + x) + seed) * 2654435761u;
      p[static_cast<size_t>(y * stride + x)] = v;
    }
  return p;
}

// The image's pixel at (x, y) as the bytes it keeps.
std::vector<uint8_t> shownAt(const PageFrame& f, int x, int y) {
  const uint8_t* p = f.rgba() + (static_cast<size_t>(y) * f.width() + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

// What the page should show of a canvas pixel 0x??RRGGBB.
std::vector<uint8_t> rgba(uint32_t p) {
  return {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p),
          255};
}

bool inside(const Canvas::Box& b, int x, int y) {
  return x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1;
}

TEST(PageFrameTest, ConvertsTheWholeFirstFrameThenOnlyTheChangedBoxes) {
  // 37 columns: the four-at-a-time rows end in one, two and three leftover
  // pixels depending on where a box starts.
  const int w = 37, h = 9, stride = 40;
  std::vector<uint32_t> first = pixels(w, h, stride, 1);
  Canvas canvas;
  canvas.borrow(first.data(), w, h, stride);
  PageFrame frame;
  std::vector<Canvas::Box> none;
  ASSERT_EQ(frame.take(canvas, &none, false), std::vector<Canvas::Box>{canvas.bounds()});
  ASSERT_EQ(frame.width(), w);
  ASSERT_EQ(frame.height(), h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) ASSERT_EQ(shownAt(frame, x, y), rgba(first[y * stride + x]));

  // The next frame differs everywhere, but the page is told of two boxes
  // (one hanging over the canvas's edge) and an empty one.
  std::vector<uint32_t> second = pixels(w, h, stride, 99);
  canvas.borrow(second.data(), w, h, stride);
  std::vector<Canvas::Box> changed{{3, 1, 10, 4}, {30, 6, 50, 12}, {5, 5, 5, 8}};
  std::vector<Canvas::Box> cut{{3, 1, 10, 4}, {30, 6, 37, 9}};
  ASSERT_EQ(frame.take(canvas, &changed, false), cut);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      bool again = inside(cut[0], x, y) || inside(cut[1], x, y);
      ASSERT_EQ(shownAt(frame, x, y), rgba((again ? second : first)[y * stride + x]))
          << x << "," << y;
    }
}

TEST(PageFrameTest, TakesAllOfItWhenWholeUntoldOrResized) {
  const int w = 12, h = 6;
  std::vector<uint32_t> p = pixels(20, 10, 20, 7);
  Canvas canvas;
  canvas.borrow(p.data(), w, h, 20);
  PageFrame frame;
  std::vector<Canvas::Box> small{{1, 1, 2, 2}};
  frame.take(canvas, &small, false);
  EXPECT_EQ(frame.take(canvas, &small, true), std::vector<Canvas::Box>{canvas.bounds()});
  EXPECT_EQ(frame.take(canvas, nullptr, false), std::vector<Canvas::Box>{canvas.bounds()});
  EXPECT_EQ(frame.take(canvas, &small, false), small);
  canvas.borrow(p.data(), 20, 10, 20);
  EXPECT_EQ(frame.take(canvas, &small, false), std::vector<Canvas::Box>{canvas.bounds()});
  EXPECT_EQ(frame.width(), 20);
  EXPECT_EQ(shownAt(frame, 19, 9), rgba(p[9 * 20 + 19]));
}

TEST(PageFrameTest, ManyBoxesGoAsTheOneAroundThem) {
  const int w = 128, h = 128;
  std::vector<uint32_t> p = pixels(w, h, w, 3);
  Canvas canvas;
  canvas.borrow(p.data(), w, h, w);
  PageFrame frame;
  frame.take(canvas, nullptr, false);
  std::vector<Canvas::Box> few, many;
  for (int i = 0; i < static_cast<int>(PageFrame::kMostBoxes); ++i)
    few.push_back({2 + i, 10 + i, 4 + i, 11 + i});
  EXPECT_EQ(frame.take(canvas, &few, false), few);
  many = few;
  many.push_back({40, 3, 41, 50});
  int last = static_cast<int>(PageFrame::kMostBoxes) - 1;
  std::vector<Canvas::Box> around{{2, 3, 4 + last, 11 + last}};
  EXPECT_EQ(frame.take(canvas, &many, false), around);
}

}  // namespace
}  // namespace engine::sdl
