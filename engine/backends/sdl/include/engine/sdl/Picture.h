#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

struct SDL_Surface;

namespace engine::sdl {

// A picture decoded once into plain 32-bit pixels (0xAARRGGBB, rows packed
// one after the other), with what each row needs to be composited fast: the
// columns that show anything at all, and among them its runs, stretches of
// fully opaque columns (copied as they are) and of the rest (blended),
// with the wide clear stretches between them left out. Mirrored and scaled
// copies sample these pixels.
//
// A picture may stand for an image of another size: art drawn at a higher
// density, or resampled to the frame's pixels. `unit` is how many of its
// pixels make one pixel of the image it stands for (one, unless resampled),
// so sheet rectangles keep their image coordinates.
class Picture {
 public:
  // Columns [from, to) of one row; empty when from == to.
  struct Span {
    int from = 0;
    int to = 0;
  };
  // Columns [from, to) of a row that are all opaque, or blended.
  struct Run {
    int from = 0;
    int to = 0;
    bool opaque = false;
  };
  struct Row {
    Span visible;
    // Its runs, runs_[firstRun, firstRun + runCount), left to right.
    int firstRun = 0;
    int runCount = 0;
  };

  // The pixels of any surface, converted once; empty (width 0) when the
  // surface cannot be converted.
  static Picture fromSurface(SDL_Surface* surface);
  // The same picture at width x height pixels, sampled smoothly (bilinear,
  // colours weighted by their coverage), standing for `unit` of its pixels
  // per image pixel.
  Picture resampled(int width, int height, float unit) const;

  // The colour at a point between four pixels, premultiplied by its
  // coverage (0xAARRGGBB with each colour at most the alpha): columns x0 and
  // x1 mixed by wx / 256 of x1, rows y0 and y1 by wy / 256 of y1.
  uint32_t blended(int x0, int x1, uint32_t wx, int y0, int y1, uint32_t wy) const {
    return between(premultipliedRow(y0), premultipliedRow(y1), x0, x1, wx, wy);
  }
  // The same between columns x0 and x1 of two rows of premultiplied pixels.
  static uint32_t between(const uint32_t* r0, const uint32_t* r1, int x0, int x1, uint32_t wx,
                          uint32_t wy) {
    // The four weights make 65536, so each channel's sum of weighted
    // values stays under 2^24: two channels side by side in each 64-bit
    // word (blue and red, green and alpha), mixed with two multiplications
    // a pixel.
    uint64_t rb = 0, ag = 0;
    auto add = [&](uint32_t c, uint32_t w) {
      rb += w * ((c & 0xFFu) | static_cast<uint64_t>(c & 0xFF0000u) << 16);
      ag += w * ((c >> 8 & 0xFFu) | static_cast<uint64_t>(c & 0xFF000000u) << 8);
    };
    add(r0[x0], (256 - wx) * (256 - wy));
    add(r0[x1], wx * (256 - wy));
    add(r1[x0], (256 - wx) * wy);
    add(r1[x1], wx * wy);
    auto round16 = [](uint64_t v) {
      return static_cast<uint32_t>(((v & 0xFFFFFFFFu) + 32768) >> 16);
    };
    return round16(ag >> 32) << 24 | round16(rb >> 32) << 16 | round16(ag) << 8 | round16(rb);
  }
  // Row y of the pixels with each colour weighted by its coverage.
  const uint32_t* premultipliedRow(int y) const {
    if (premultiplied_.empty()) premultiply();
    return premultiplied_.data() + static_cast<size_t>(y) * width_;
  }

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }
  // Every pixel fully opaque.
  bool opaque() const { return opaque_; }
  float unit() const { return unit_; }
  void setUnit(float unit) { unit_ = unit; }
  const uint32_t* row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }
  const Row& rowSpans(int y) const { return rows_[static_cast<size_t>(y)]; }
  // Row y's runs, left to right; the columns between them are clear. Only
  // stretches of 64 or more clear or opaque columns are gaps or opaque
  // runs (up to seven of their first columns may go to the run before);
  // shorter ones are blended with their neighbours.
  std::span<const Run> rowRuns(int y) const {
    const Row& r = rows_[static_cast<size_t>(y)];
    return {runs_.data() + r.firstRun, static_cast<size_t>(r.runCount)};
  }

 private:
  void scanRows();
  // premultiplied_ from the pixels.
  void premultiply() const;
  // One row's spans, and whether it is all opaque (opaque_ starts true).
  void scanRow(int y);

  int width_ = 0;
  int height_ = 0;
  bool opaque_ = false;
  float unit_ = 1;
  std::vector<uint32_t> pixels_;
  std::vector<Row> rows_;
  std::vector<Run> runs_;
  // The pixels with each colour weighted by its coverage (x * a / 255,
  // rounded), what blended mixes: made on the first smooth sampling, by the
  // thread that samples (a picture is drawn on one thread only).
  mutable std::vector<uint32_t> premultiplied_;
};

}  // namespace engine::sdl
