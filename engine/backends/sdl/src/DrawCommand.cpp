#include "engine/sdl/DrawCommand.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/sdl/Picture.h"
#include "engine/sdl/PreparedCopies.h"

namespace engine::sdl {

namespace {

constexpr Color4B kPlain{255, 255, 255, 255};

// A float in pixels as a whole number; far-off and undefined values are
// held at a distance no canvas reaches.
int whole(float v) {
  constexpr float kFar = 1 << 24;
  if (!(v > -kFar)) return -(1 << 24);
  if (!(v < kFar)) return 1 << 24;
  return static_cast<int>(v);
}

// The pixels a triangle's scan may reach: every row and column whose centre
// lies between its extremes, with a pixel to spare on each side for the
// rounding of the edges. Nothing when a point is not a number.
Canvas::Box around(const Vec2* points, int count) {
  float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
  for (int i = 0; i < count; ++i) {
    const Vec2& p = points[i];
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return {};
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {whole(std::floor(x0)) - 1, whole(std::floor(y0)) - 1, whole(std::ceil(x1)) + 1,
          whole(std::ceil(y1)) + 1};
}

// The part of `source` where the picture shows anything: the rows with any
// visible column, and the columns visible in any of them.
Canvas::Box shownPart(const Picture& picture, const Canvas::Box& source) {
  Canvas::Box in = source.intersect({0, 0, picture.width(), picture.height()});
  Canvas::Box shown{in.x1, in.y1, in.x0, in.y0};
  for (int y = in.y0; y < in.y1; ++y) {
    const Picture::Span& v = picture.rowSpans(y).visible;
    int from = std::max(v.from, in.x0), to = std::min(v.to, in.x1);
    if (from >= to) continue;
    shown = shown.unite({from, y, to, y + 1});
  }
  return shown.empty() ? Canvas::Box{} : shown;
}

// The target pixels [from, to) of a side of a smooth copy, t0 onward over n
// pixels with the source running from s0 to s1 across them, whose samples
// may take a source pixel in [lo, hi): a pixel mixes the two source pixels
// around its sample, and a sample held at an end of the part drawn
// (`edgeLo`, `edgeHi`) may lie any way past it. A pixel to spare on each
// side for the rounding.
std::pair<int, int> reach(int t0, int n, float s0, float s1, int lo, int hi, bool edgeLo,
                          bool edgeHi) {
  float step = (s1 - s0) / static_cast<float>(n);
  if (!std::isfinite(step) || step == 0) return {t0, t0 + n};
  // The sample u of pixel i is s0 + (i - t0 + 0.5) * step - 0.5; it reaches
  // [lo, hi) when lo - 1 < u < hi.
  auto at = [&](float u) { return (u + 0.5f - s0) / step + static_cast<float>(t0) - 0.5f; };
  float a = at(static_cast<float>(lo) - 1), b = at(static_cast<float>(hi));
  // Which of a and b lies toward t0 depends on the direction of the source.
  bool forward = step > 0;
  float first = forward ? a : b, last = forward ? b : a;
  bool openFirst = forward ? edgeLo : edgeHi, openLast = forward ? edgeHi : edgeLo;
  int from = openFirst ? t0 : std::max(t0, whole(std::floor(first)) - 1);
  int to = openLast ? t0 + n : std::min(t0 + n, whole(std::ceil(last)) + 2);
  return {from, std::max(from, to)};
}

// A float's bits, so that numbers are told apart as the pixels would be
// (a NaN is itself, 0 and -0 are two).
uint32_t bitsOf(float f) {
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

// FNV-1a, a field at a time.
struct Hasher {
  uint64_t h = 1469598103934665603ull;
  void add(uint64_t v) {
    for (int i = 0; i < 8; ++i) {
      h ^= (v >> (8 * i)) & 0xFF;
      h *= 1099511628211ull;
    }
  }
  void add(const Canvas::Box& b) {
    add(static_cast<uint64_t>(static_cast<uint32_t>(b.x0)) << 32 | static_cast<uint32_t>(b.y0));
    add(static_cast<uint64_t>(static_cast<uint32_t>(b.x1)) << 32 | static_cast<uint32_t>(b.y1));
  }
};

}  // namespace

DrawCommand DrawCommand::fill(const Canvas::Box& clip, const Canvas::Box& box, Color4B color) {
  DrawCommand c(Kind::Fill, clip);
  c.box_ = box;
  c.color_ = color;
  c.bounds_ = color.a == 0 ? Canvas::Box{} : box.intersect(clip);
  c.seal();
  return c;
}

DrawCommand DrawCommand::fillTriangle(const Canvas::Box& clip, const std::array<Vec2, 3>& points,
                                      Color4B color) {
  DrawCommand c(Kind::FillTriangle, clip);
  for (size_t i = 0; i < 3; ++i) {
    c.numbers_[2 * i] = points[i].x;
    c.numbers_[2 * i + 1] = points[i].y;
  }
  c.color_ = color;
  c.bounds_ = color.a == 0 ? Canvas::Box{} : around(points.data(), 3).intersect(clip);
  c.seal();
  return c;
}

DrawCommand DrawCommand::copy(const Canvas::Box& clip, const Picture& picture,
                              const Canvas::Box& source, const Canvas::Box& target, bool mirrorX,
                              bool mirrorY, Color4B tint) {
  DrawCommand c(Kind::Copy, clip);
  c.picture_ = &picture;
  c.box_ = source;
  c.target_ = target;
  c.mirrorX_ = mirrorX;
  c.mirrorY_ = mirrorY;
  c.color_ = tint;
  // Only the target pixels under the part of the picture that shows.
  Canvas::Box shown = shownPart(picture, source);
  int sw = source.width(), sh = source.height();
  Canvas::Box reached = target;
  if (shown.empty()) {
    reached = {};
  } else if (sw == target.width() && sh == target.height()) {
    int l = shown.x0 - source.x0, r = shown.x1 - source.x0;
    int t = shown.y0 - source.y0, b = shown.y1 - source.y0;
    reached = {target.x0 + (mirrorX ? sw - r : l), target.y0 + (mirrorY ? sh - b : t),
               target.x0 + (mirrorX ? sw - l : r), target.y0 + (mirrorY ? sh - t : b)};
  }
  c.bounds_ = tint.a == 0 ? Canvas::Box{} : reached.intersect(clip);
  c.seal();
  return c;
}

DrawCommand DrawCommand::copySmooth(const Canvas::Box& clip, const Picture& picture,
                                    const std::array<float, 4>& source, const Canvas::Box& target,
                                    const Canvas::Box& within, Color4B tint) {
  DrawCommand c(Kind::CopySmooth, clip);
  c.picture_ = &picture;
  std::copy(source.begin(), source.end(), c.numbers_.begin());
  c.target_ = target;
  c.box_ = within;
  c.color_ = tint;
  // Only the target pixels whose samples reach the part of the picture
  // that shows.
  Canvas::Box in = within.intersect({0, 0, picture.width(), picture.height()});
  Canvas::Box shown = shownPart(picture, in);
  Canvas::Box reached;
  if (!shown.empty() && !target.empty()) {
    auto [x0, x1] = reach(target.x0, target.width(), source[0], source[2], shown.x0, shown.x1,
                          shown.x0 <= in.x0, shown.x1 >= in.x1);
    auto [y0, y1] = reach(target.y0, target.height(), source[1], source[3], shown.y0, shown.y1,
                          shown.y0 <= in.y0, shown.y1 >= in.y1);
    reached = {x0, y0, x1, y1};
  }
  c.bounds_ = tint.a == 0 ? Canvas::Box{} : reached.intersect(clip);
  c.seal();
  return c;
}

DrawCommand DrawCommand::triangle(const Canvas::Box& clip, const Picture& picture,
                                  const std::array<Vec2, 3>& points,
                                  const std::array<Vec2, 3>& texCoords, const Canvas::Box& within,
                                  Color4B tint) {
  DrawCommand c(Kind::Triangle, clip);
  c.picture_ = &picture;
  for (size_t i = 0; i < 3; ++i) {
    c.numbers_[2 * i] = points[i].x;
    c.numbers_[2 * i + 1] = points[i].y;
    c.numbers_[6 + 2 * i] = texCoords[i].x;
    c.numbers_[6 + 2 * i + 1] = texCoords[i].y;
  }
  c.box_ = within;
  c.color_ = tint;
  c.bounds_ = tint.a == 0 ? Canvas::Box{} : around(points.data(), 3).intersect(clip);
  c.seal();
  return c;
}

void DrawCommand::seal() {
  Hasher h;
  h.add(static_cast<uint64_t>(kind_) | static_cast<uint64_t>(mirrorX_) << 8 |
        static_cast<uint64_t>(mirrorY_) << 9 | static_cast<uint64_t>(color_.r) << 16 |
        static_cast<uint64_t>(color_.g) << 24 | static_cast<uint64_t>(color_.b) << 32 |
        static_cast<uint64_t>(color_.a) << 40);
  h.add(reinterpret_cast<uintptr_t>(picture_));
  h.add(clip_);
  h.add(box_);
  h.add(target_);
  for (size_t i = 0; i < numbers_.size(); i += 2)
    h.add(static_cast<uint64_t>(bitsOf(numbers_[i])) << 32 | bitsOf(numbers_[i + 1]));
  hash_ = h.h;
}

bool DrawCommand::operator==(const DrawCommand& o) const {
  return hash_ == o.hash_ && kind_ == o.kind_ && mirrorX_ == o.mirrorX_ && mirrorY_ == o.mirrorY_ &&
         color_ == o.color_ && picture_ == o.picture_ && clip_ == o.clip_ && box_ == o.box_ &&
         target_ == o.target_ &&
         std::memcmp(numbers_.data(), o.numbers_.data(), sizeof numbers_) == 0;
}

bool DrawCommand::coversOpaquely() const {
  return kind_ == Kind::Copy && color_ == kPlain && picture_->opaque() && !box_.empty() &&
         box_.x0 >= 0 && box_.y0 >= 0 && box_.x1 <= picture_->width() &&
         box_.y1 <= picture_->height();
}

void DrawCommand::run(Canvas& canvas, PreparedCopies* copies) const {
  Canvas::Box outer = canvas.clip();
  canvas.setClip(outer.intersect(clip_));
  auto point = [&](size_t i) { return Vec2(numbers_[2 * i], numbers_[2 * i + 1]); };
  switch (kind_) {
    case Kind::Fill:
      canvas.fillRect(box_, color_);
      break;
    case Kind::FillTriangle:
      canvas.fillTriangle({point(0), point(1), point(2)}, color_);
      break;
    case Kind::Copy:
      if (copies && mirrorX_ &&
          box_.intersect({0, 0, picture_->width(), picture_->height()}) == box_ && !box_.empty()) {
        canvas.copy(copies->turned(*picture_, box_), {0, 0, box_.width(), box_.height()}, target_,
                    false, mirrorY_, color_);
        break;
      }
      canvas.copy(*picture_, box_, target_, mirrorX_, mirrorY_, color_);
      break;
    case Kind::CopySmooth:
      if (copies && !target_.empty()) {
        canvas.drawSampled(
            copies->get(*picture_, {numbers_[0], numbers_[1], numbers_[2], numbers_[3]},
                        target_.width(), target_.height(), box_, color_),
            target_.x0, target_.y0);
        break;
      }
      canvas.copySmooth(*picture_, {numbers_[0], numbers_[1], numbers_[2], numbers_[3]}, target_,
                        box_, color_);
      break;
    case Kind::Triangle:
      canvas.drawTriangle(*picture_, {point(0), point(1), point(2)}, {point(3), point(4), point(5)},
                          box_, color_, clip_.x0);
      break;
  }
  canvas.setClip(outer);
}

}  // namespace engine::sdl
