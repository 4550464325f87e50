#include "engine/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/sdl/PngWriter.h"
#include "engine/sdl/SdlWindow.h"

namespace engine::sdl {

namespace {

// A float in pixels as a whole number toward zero, the way pictures and
// rectangles have always been placed; far-off values are held at a distance
// no canvas reaches, so the conversion is always defined.
int whole(float v) {
  constexpr float kFar = 1 << 24;
  if (std::isnan(v)) return 0;
  return static_cast<int>(std::clamp(v, -kFar, kFar));
}

// A point cut to whole pixels, toward zero: where triangles' corners have
// always been placed.
Vec2 snapped(Vec2 p) {
  return {static_cast<float>(whole(p.x)), static_cast<float>(whole(p.y))};
}

// Whether six points are two triangles that make up an axis-aligned
// rectangle: each uses three of its corners, and the corners they leave out
// are opposite each other. The rectangle comes back in `r`.
bool isRectangle(const Vec2* p, Rect& r) {
  float x0 = std::min({p[0].x, p[1].x, p[2].x}), x1 = std::max({p[0].x, p[1].x, p[2].x});
  float y0 = std::min({p[0].y, p[1].y, p[2].y}), y1 = std::max({p[0].y, p[1].y, p[2].y});
  if (x1 <= x0 || y1 <= y0) return false;
  // Corners numbered by bits: 1 for the right side, 2 for the top.
  int left[2] = {0, 0};
  for (int t = 0; t < 2; ++t) {
    int seen = 0;
    for (int i = 0; i < 3; ++i) {
      const Vec2& q = p[t * 3 + i];
      if ((q.x != x0 && q.x != x1) || (q.y != y0 && q.y != y1)) return false;
      seen |= 1 << ((q.x == x1 ? 1 : 0) | (q.y == y1 ? 2 : 0));
    }
    if (__builtin_popcount(seen) != 3) return false;
    left[t] = __builtin_ctz(~seen & 0xF);
  }
  if ((left[0] ^ left[1]) != 3) return false;
  r = Rect(x0, y0, x1 - x0, y1 - y0);
  return true;
}

}  // namespace

SdlRenderer::SdlRenderer(SdlWindow& window, std::shared_ptr<FontCache> fonts)
    : window_(window), fonts_(std::move(fonts)), lines_(*fonts_) {}

void SdlRenderer::beginFrame(const Letterbox& screen) {
  screen_ = screen;
  // The device frame fits the window; the canvas is the frame's pixels
  // there, one canvas pixel to one window pixel.
  Letterbox window = Letterbox::fit(screen.outer, window_.outputSize());
  frame_ = window.toOuter(Rect(0, 0, screen.outer.width, screen.outer.height));
  int x0 = static_cast<int>(std::lround(frame_.minX())),
      y0 = static_cast<int>(std::lround(frame_.minY()));
  int w = std::max(1, static_cast<int>(std::lround(frame_.maxX())) - x0);
  int h = std::max(1, static_cast<int>(std::lround(frame_.maxY())) - y0);
  placement_ = Rect(static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(w),
                    static_cast<float>(h));
  float scale = scaleFor(screen);
  // Pictures were decoded for the old scale: they are made again.
  if (scale != scale_) {
    images_.clear();
    loader_.setScale(scale);
    scale_ = scale;
    compositor_.invalidate();
  }
  originX_ = screen.viewport.minX() * window.scale;
  originY_ = screen.viewport.minY() * window.scale;
  bool oneToOne = x0 == 0 && y0 == 0 && window_.outputSize().width == static_cast<float>(w) &&
                  window_.outputSize().height == static_cast<float>(h);
  const uint32_t* before = canvas_.pixels();
  int beforeWidth = canvas_.width(), beforeHeight = canvas_.height(),
      beforeStride = canvas_.stride();
  if (!oneToOne || !window_.lendFramebuffer(w, h, canvas_)) canvas_.allocate(w, h);
  // Other pixels than those the last frame was composited into.
  if (canvas_.pixels() != before || canvas_.width() != beforeWidth ||
      canvas_.height() != beforeHeight || canvas_.stride() != beforeStride)
    compositor_.invalidate();
  auto at = [](float v) { return static_cast<int>(std::lround(v)); };
  canvasPixels_ = Canvas::Box{at(originX_), at(originY_), at(originX_ + screen.inner.width * scale),
                              at(originY_ + screen.inner.height * scale)}
                      .intersect(canvas_.bounds());
  bounds_ = canvasPixels_;
  clips_.clear();
  changed_.clear();
  inFrame_ = true;
  applyClip();
}

float SdlRenderer::scaleFor(const Letterbox& screen) const {
  float scale = screen.scale * Letterbox::fit(screen.outer, window_.outputSize()).scale;
  return scale > 0 ? scale : 1;
}

void SdlRenderer::drawOverBands() {
  bounds_ = canvas_.bounds();
  applyClip();
}

Vec2 SdlRenderer::pixel(Vec2 canvasPoint) const {
  return {originX_ + canvasPoint.x * scale_,
          originY_ + (screen_.inner.height - canvasPoint.y) * scale_};
}

const Picture* SdlRenderer::image(const std::string& path) {
  auto it = images_.find(path);
  if (it != images_.end()) return it->second.empty() ? nullptr : &it->second;
  ++imageLoads_;
  // A missing, broken or oversized file is remembered as such, so it is
  // reported once and not read again every frame.
  PictureLoader::Loaded loaded = loader_.take(path);
  if (!loaded.problem.empty()) logLine("SdlRenderer: " + loaded.problem);
  const Picture& kept = images_.emplace(path, std::move(loaded.picture)).first->second;
  return kept.empty() ? nullptr : &kept;
}

void SdlRenderer::drawImage(const std::string& path, const std::array<Vec2, 4>& corners,
                            const std::array<Vec2, 4>& texCoords, Color4B tint) {
  if (!inFrame_) return;
  if (const Picture* picture = image(path)) drawPicture(*picture, corners, texCoords, tint);
}

void SdlRenderer::drawPicture(const Picture& picture, const std::array<Vec2, 4>& corners,
                              const std::array<Vec2, 4>& texCoords, Color4B tint) {
  std::array<Vec2, 4> p, t;
  for (int i = 0; i < 4; ++i) {
    p[i] = pixel(corners[i]);
    t[i] = {texCoords[i].x * picture.unit(), texCoords[i].y * picture.unit()};
  }
  bool upright = p[0].y == p[1].y && p[2].y == p[3].y && p[0].x == p[2].x && p[1].x == p[3].x &&
                 t[0].y == t[1].y && t[2].y == t[3].y && t[0].x == t[2].x && t[1].x == t[3].x;
  if (!upright) {
    // Any other quad is two triangles, each under its own affine map, with
    // corners and picture points cut to whole pixels as they always were.
    std::array<Vec2, 4> corner = p, point = t;
    for (Vec2& q : corner) q = snapped(q);
    for (Vec2& q : point) q = snapped(q);
    float u0 = std::min({t[0].x, t[1].x, t[2].x, t[3].x});
    float u1 = std::max({t[0].x, t[1].x, t[2].x, t[3].x});
    float v0 = std::min({t[0].y, t[1].y, t[2].y, t[3].y});
    float v1 = std::max({t[0].y, t[1].y, t[2].y, t[3].y});
    Canvas::Box within{whole(std::floor(u0)), whole(std::floor(v0)), whole(std::ceil(u1)),
                       whole(std::ceil(v1))};
    compositor_.add(DrawCommand::triangle(clip_, picture, {corner[0], corner[1], corner[2]},
                                          {point[0], point[1], point[2]}, within, tint));
    compositor_.add(DrawCommand::triangle(clip_, picture, {corner[1], corner[3], corner[2]},
                                          {point[1], point[3], point[2]}, within, tint));
    return;
  }
  // An upright quad is placed on whole pixels, its left and top edges and
  // its size each cut to a whole number; the picture's part likewise. A
  // side that runs backwards in the picture mirrors it.
  bool leftFirst = p[0].x <= p[1].x, topFirst = p[2].y <= p[0].y;
  float left = leftFirst ? p[0].x : p[1].x, right = leftFirst ? p[1].x : p[0].x;
  float top = topFirst ? p[2].y : p[0].y, bottom = topFirst ? p[0].y : p[2].y;
  float uLeft = leftFirst ? t[0].x : t[1].x, uRight = leftFirst ? t[1].x : t[0].x;
  float vTop = topFirst ? t[2].y : t[0].y, vBottom = topFirst ? t[0].y : t[2].y;
  int sx = whole(uLeft), sy = whole(vTop);
  int sw = whole(uRight - static_cast<float>(sx)), sh = whole(vBottom - static_cast<float>(sy));
  bool mirrorX = sw < 0, mirrorY = sh < 0;
  if (mirrorX) {
    sw = -sw;
    sx -= sw;
  }
  if (mirrorY) {
    sh = -sh;
    sy -= sh;
  }
  int dx = whole(left), dy = whole(top);
  int tw = whole(right - left), th = whole(bottom - top);
  // Drawn at its own size (to within the pixel that rounding gives or takes)
  // it is copied pixel for pixel; stretched, it is sampled smoothly.
  bool ownSize = std::abs(tw - sw) <= 1 && std::abs(th - sh) <= 1;
  if (ownSize) {
    tw = sw = std::min(tw, sw);
    th = sh = std::min(th, sh);
  }
  Canvas::Box target{dx, dy, dx + tw, dy + th};
  if (ownSize) {
    compositor_.add(DrawCommand::copy(clip_, picture, {sx, sy, sx + sw, sy + sh}, target, mirrorX,
                                      mirrorY, tint));
    return;
  }
  Canvas::Box within{
      whole(std::floor(std::min(uLeft, uRight))), whole(std::floor(std::min(vTop, vBottom))),
      whole(std::ceil(std::max(uLeft, uRight))), whole(std::ceil(std::max(vTop, vBottom)))};
  compositor_.add(DrawCommand::copySmooth(clip_, picture, {uLeft, vTop, uRight, vBottom}, target,
                                          within, tint));
}

void SdlRenderer::drawTriangles(const std::vector<Vec2>& points, Color4B color) {
  if (!inFrame_ || points.size() < 3) return;
  // Colour layers and fades are rectangles that cover much of the canvas:
  // those are filled as boxes on whole pixels, as they have always been.
  size_t count = points.size() - points.size() % 3;
  for (size_t i = 0; i < count;) {
    Rect r;
    if (i + 6 <= count && isRectangle(&points[i], r)) {
      // Each edge on the nearest pixel boundary, as the canvas's own edges
      // are, so a layer the size of the canvas covers all of it.
      Vec2 topLeft = pixel({r.minX(), r.maxY()}), bottomRight = pixel({r.maxX(), r.minY()});
      int x = whole(std::round(topLeft.x)), y = whole(std::round(topLeft.y));
      compositor_.add(DrawCommand::fill(clip_,
                                        {x, y, std::max(whole(std::round(bottomRight.x)), x + 1),
                                         std::max(whole(std::round(bottomRight.y)), y + 1)},
                                        color));
      i += 6;
      continue;
    }
    compositor_.add(DrawCommand::fillTriangle(
        clip_,
        {snapped(pixel(points[i])), snapped(pixel(points[i + 1])), snapped(pixel(points[i + 2]))},
        color));
    i += 3;
  }
}

void SdlRenderer::drawText(const TextLayout& layout, const Affine& transform, Color4B color) {
  if (!inFrame_ || layout.fontSize <= 0) return;
  // Rasterised at the size the text has on the device: its size in canvas
  // units times the frame's scale and the node's own.
  float zoom = std::sqrt(std::abs(transform.a * transform.d - transform.b * transform.c));
  float devicePixels = layout.fontSize * zoom * scale_;
  if (!(devicePixels > 0)) return;
  // The picture's pixels per unit of the layout.
  float perUnit = static_cast<float>(FontCache::pixelSize(devicePixels)) / layout.fontSize;
  for (const TextLine& line : layout.lines) {
    // A rendered line is exactly one line high: its top is the top of the
    // line's box.
    float top = line.y + layout.lineHeight;
    if (const Picture* picture = lines_.get(layout.font, devicePixels, line.text)) {
      auto pw = static_cast<float>(picture->width()), ph = static_cast<float>(picture->height());
      float x0 = line.x, x1 = line.x + pw / perUnit, y0 = top - ph / perUnit;
      drawPicture(*picture,
                  {transform.apply({x0, y0}), transform.apply({x1, y0}), transform.apply({x0, top}),
                   transform.apply({x1, top})},
                  {Vec2(0, ph), Vec2(pw, ph), Vec2(0, 0), Vec2(pw, 0)}, color);
    }
    if (!layout.underline || line.width <= 0) continue;
    TTF_Font* font = fonts_->font(layout.font, layout.fontSize);
    if (!font) continue;
    // A thin bar just below the baseline, thicker for bigger text.
    float px = static_cast<float>(FontCache::pixelSize(layout.fontSize));
    float thickness = std::max(1.0f, std::round(px / 16));
    float baseline = top - static_cast<float>(TTF_FontAscent(font));
    float y1 = baseline - thickness, y0 = y1 - thickness;
    float x0 = line.x, x1 = line.x + line.width;
    Vec2 p0 = transform.apply({x0, y0}), p1 = transform.apply({x1, y0});
    Vec2 p2 = transform.apply({x0, y1}), p3 = transform.apply({x1, y1});
    drawTriangles({p0, p1, p2, p1, p3, p2}, color);
  }
}

void SdlRenderer::pushClip(const Rect& canvasRect) {
  Vec2 topLeft = pixel({canvasRect.minX(), canvasRect.maxY()});
  Vec2 bottomRight = pixel({canvasRect.maxX(), canvasRect.minY()});
  Canvas::Box r{static_cast<int>(std::lround(topLeft.x)), static_cast<int>(std::lround(topLeft.y)),
                static_cast<int>(std::lround(bottomRight.x)),
                static_cast<int>(std::lround(bottomRight.y))};
  clips_.push_back(r.intersect(clips_.empty() ? bounds_ : clips_.back()));
  applyClip();
}

void SdlRenderer::popClip() {
  if (!clips_.empty()) clips_.pop_back();
  applyClip();
}

void SdlRenderer::applyClip() {
  clip_ = (clips_.empty() ? bounds_ : clips_.back()).intersect(canvas_.bounds());
}

void SdlRenderer::composite() {
  const std::vector<Canvas::Box>& redrawn = compositor_.composite(canvas_);
  changed_.insert(changed_.end(), redrawn.begin(), redrawn.end());
}

void SdlRenderer::endFrame() {
  if (!inFrame_) return;
  composite();
  compositor_.endFrame();
  inFrame_ = false;
  hasFrame_ = true;
  clips_.clear();
  window_.present(canvas_, placement_, frame_, changed_);
  // No copy kept of a line outlives it: another may come to its place.
  lines_.endFrame([&](const Picture& line) { compositor_.forget(line); });
}

bool SdlRenderer::capture(const std::string& path) {
  if (!hasFrame_ && !inFrame_) {
    logLine("SdlRenderer: no frame drawn yet to capture into " + path);
    return false;
  }
  if (inFrame_) composite();
  const Canvas::Box& c = canvasPixels_;
  auto* pixels = const_cast<uint32_t*>(canvas_.pixels()) +
                 static_cast<ptrdiff_t>(c.y0) * canvas_.stride() + c.x0;
  SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormatFrom(
      pixels, c.width(), c.height(), 32, canvas_.stride() * 4, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* picture =
      frame ? SDL_ConvertSurfaceFormat(frame, SDL_PIXELFORMAT_RGB24, 0) : nullptr;
  if (frame) SDL_FreeSurface(frame);
  if (!picture) {
    logLine(std::string("SdlRenderer: capture failed: ") + SDL_GetError());
    return false;
  }
  bool ok = PngWriter::write(picture, path);
  SDL_FreeSurface(picture);
  return ok;
}

void SdlRenderer::dropImage(const std::string& path) {
  // Another picture may take the dropped one's place in memory: no command
  // drawn before may pass for one drawn after.
  if (images_.erase(path)) compositor_.invalidate();
  loader_.forget(path);
}

void SdlRenderer::prepareImage(const std::string& path, const Letterbox& screen) {
  if (images_.count(path)) return;
  // Before the first frame the loader takes the scale of the screen the
  // first frame will be drawn for, so the first scene's pictures (the
  // title's, while the window opens its first frame) decode beside the game
  // too; once frames are drawn, pictures are for their scale until it
  // changes.
  if (scale_ == 0) loader_.setScale(scaleFor(screen));
  loader_.prepare(path);
}

}  // namespace engine::sdl
