#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/sdl/SmoothRow.h"

namespace engine::sdl {

class Picture;
class SampledPicture;

// The pixels of a frame, and the ways pictures, text and shapes are
// composited into them in integer arithmetic. Every pixel is opaque
// (0xFFRRGGBB): a frame starts black, or under an opaque picture, and all
// else is blended over it, so only the colour channels are ever mixed. The
// pixels are the canvas's own, or borrowed from a buffer that outlives the
// frame (the window's framebuffer, when the frame is shown there one to one).
//
// Everything drawn is clipped to a box of whole pixels. Pictures drawn at
// their own size are copied pixel for pixel (opaque runs copied, the rest
// blended, mirrored ones through a table of source columns); stretched ones
// are sampled smoothly (copySmooth); any other quad through an inverse map
// per scanline, at the nearest pixel.
class Canvas {
 public:
  // Pixels [x0, x1) x [y0, y1), y down.
  struct Box {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    Box intersect(const Box& o) const;
    // The box around both.
    Box unite(const Box& o) const;
    // The box around all of them (none: an empty box).
    static Box around(const std::vector<Box>& boxes);
    bool operator==(const Box&) const = default;
  };

  // Pixels of its own, kept while the size stays the same.
  void allocate(int width, int height);
  // Someone else's pixels; `stride` counts pixels from one row to the next.
  void borrow(uint32_t* pixels, int width, int height, int stride);

  int width() const { return width_; }
  int height() const { return height_; }
  int stride() const { return stride_; }
  const uint32_t* pixels() const { return pixels_; }
  Box bounds() const { return {0, 0, width_, height_}; }

  // Drawing stays inside `clip` (and the canvas).
  void setClip(const Box& clip) { clip_ = clip.intersect(bounds()); }
  const Box& clip() const { return clip_; }

  // The whole canvas, whatever the clip.
  void clear(uint32_t rgb);
  // The pixels of `box` (inside both canvases, whatever the clip) as they
  // are in `other`.
  void copyFrom(const Canvas& other, const Box& box);
  void fillRect(const Box& box, Color4B color);
  // Points in canvas pixels; a pixel is filled when its centre is inside,
  // and two triangles sharing an edge never both fill a pixel on it.
  void fillTriangle(const std::array<Vec2, 3>& points, Color4B color);
  // The part `source` of a picture stretched over `target`, each target
  // pixel taking the source pixel under its centre (in 16.16 fixed-point
  // steps), mirrored on request and multiplied by `tint`.
  void copy(const Picture& picture, const Box& source, const Box& target, bool mirrorX,
            bool mirrorY, Color4B tint);
  // The part of a picture between the source corners {x0, y0, x1, y1} (its
  // pixels, the first pair at the target's top-left; a pair given backwards
  // mirrors it) stretched over `target`: each target pixel mixes the four
  // source pixels around the point under its centre (bilinear, colours
  // weighted by their coverage), all inside `within` so that no neighbour
  // in a sheet bleeds in. Multiplied by `tint`.
  void copySmooth(const Picture& picture, const std::array<float, 4>& source, const Box& target,
                  const Box& within, Color4B tint);
  // The colours copySmooth would lay over each target pixel (premultiplied
  // by their coverage, tinted), written into the canvas's pixels instead;
  // pixels it would leave as they are keep what they hold.
  void sampleSmooth(const Picture& picture, const std::array<float, 4>& source, const Box& target,
                    const Box& within, Color4B tint);
  // A smooth copy kept sampled, its top-left pixel at (x, y): the same
  // pixels as the smooth copy it was sampled from, drawn there.
  void drawSampled(const SampledPicture& sampled, int x, int y);
  // A triangle of a picture under any affine map: points in canvas pixels,
  // texCoords in the picture's pixels. Samples stay inside `within`, the part
  // of the picture being drawn, so no neighbour in a sheet bleeds in.
  void drawTriangle(const Picture& picture, const std::array<Vec2, 3>& points,
                    const std::array<Vec2, 3>& texCoords, const Box& within, Color4B tint);
  // The same, each row's samples stepped from where the row enters column
  // `steppedFrom` (the left edge of the clip it was first drawn under)
  // rather than the clip's own edge: a part drawn again under a narrower
  // clip takes the very same samples.
  void drawTriangle(const Picture& picture, const std::array<Vec2, 3>& points,
                    const std::array<Vec2, 3>& texCoords, const Box& within, Color4B tint,
                    int steppedFrom);

 private:
  uint32_t* row(int y) { return pixels_ + static_cast<ptrdiff_t>(y) * stride_; }
  // Calls span(y, x0, x1, start) for every run of pixels of a row inside
  // both the triangle and the clip; the row enters the triangle at `start`.
  template <class SpanFn>
  void scan(const std::array<Vec2, 3>& points, SpanFn span);
  // copySmooth, laying its colours, or sampleSmooth, writing them.
  void smooth(const Picture& picture, const std::array<float, 4>& source, const Box& target,
              const Box& within, Color4B tint, bool lay);

  std::vector<uint32_t> own_;
  uint32_t* pixels_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  int stride_ = 0;
  Box clip_;
  // The source column of each target column of the copy being drawn, and
  // one row of its pixels in target order.
  std::vector<int> columns_;
  std::vector<uint32_t> gathered_;
  // The source rows of the smooth copy being drawn, and its columns.
  std::vector<SmoothRow::Tap> rowTaps_;
  SmoothRow smoothRow_;
};

}  // namespace engine::sdl
