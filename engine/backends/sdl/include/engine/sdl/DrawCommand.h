#pragma once

#include <array>
#include <cstdint>

#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/sdl/Canvas.h"

namespace engine::sdl {

class Picture;
class PreparedCopies;

// One compositing call of a frame, kept so that it can be run again: a
// filled box or triangle, or a picture copied, sampled smoothly or mapped
// onto a triangle, with the clip it was drawn under and the pixels it may
// change (inside the clip). Two commands are equal when they would give the
// same pixels over the same ground: the same call with the same picture,
// numbers (to the bit), colour and clip. The picture is an observer, alive
// while a frame that draws it is being composited; the commands of an older
// frame are only compared, never run.
class DrawCommand {
 public:
  enum class Kind : uint8_t { Fill, FillTriangle, Copy, CopySmooth, Triangle };

  static DrawCommand fill(const Canvas::Box& clip, const Canvas::Box& box, Color4B color);
  static DrawCommand fillTriangle(const Canvas::Box& clip, const std::array<Vec2, 3>& points,
                                  Color4B color);
  static DrawCommand copy(const Canvas::Box& clip, const Picture& picture,
                          const Canvas::Box& source, const Canvas::Box& target, bool mirrorX,
                          bool mirrorY, Color4B tint);
  static DrawCommand copySmooth(const Canvas::Box& clip, const Picture& picture,
                                const std::array<float, 4>& source, const Canvas::Box& target,
                                const Canvas::Box& within, Color4B tint);
  static DrawCommand triangle(const Canvas::Box& clip, const Picture& picture,
                              const std::array<Vec2, 3>& points,
                              const std::array<Vec2, 3>& texCoords, const Canvas::Box& within,
                              Color4B tint);

  // Draws it into the canvas, inside the canvas's clip as well as its own;
  // a smooth copy from those kept sampled and a mirrored one from those kept
  // turned, when given them.
  void run(Canvas& canvas, PreparedCopies* copies = nullptr) const;

  Kind kind() const { return kind_; }
  const Canvas::Box& clip() const { return clip_; }
  // Every pixel the command may change lies in here (empty when none).
  const Canvas::Box& bounds() const { return bounds_; }
  // A copy of an opaque picture at its own size, untinted: what it covers
  // shows nothing of what lies under it.
  bool coversOpaquely() const;
  uint64_t hash() const { return hash_; }
  bool operator==(const DrawCommand& o) const;

 private:
  DrawCommand(Kind kind, const Canvas::Box& clip) : kind_(kind), clip_(clip) {}
  // hash_ from every field that decides the pixels.
  void seal();

  Kind kind_;
  bool mirrorX_ = false;
  bool mirrorY_ = false;
  Color4B color_;
  const Picture* picture_ = nullptr;
  Canvas::Box clip_;
  Canvas::Box bounds_;
  // Fill: the box. Copy: the picture's part. CopySmooth, Triangle: the part
  // samples stay inside.
  Canvas::Box box_;
  // Copy, CopySmooth: where the picture goes.
  Canvas::Box target_;
  // CopySmooth: the source corners (four numbers). FillTriangle, Triangle:
  // the points; Triangle: then the picture's points.
  std::array<float, 12> numbers_{};
  uint64_t hash_ = 0;
};

}  // namespace engine::sdl
