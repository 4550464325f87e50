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
  const Size& canvas = screen.inner;
  int canvasW = std::max(1, static_cast<int>(std::lround(canvas.width)));
  int canvasH = std::max(1, static_cast<int>(std::lround(canvas.height)));
  // Whole canvas units of margin reach over the bands, so the design canvas
  // sits on whole pixels and draws exactly as it would alone.
  auto margin = [&](float bandPixels) {
    return screen.scale > 0 ? static_cast<int>(std::ceil(bandPixels / screen.scale)) : 0;
  };
  marginX_ = margin(screen.bandWidth());
  marginY_ = margin(screen.bandHeight());
  int w = canvasW + 2 * marginX_;
  int h = canvasH + 2 * marginY_;
  // The device frame fits the window; the margins overhang the frame by
  // less than a canvas unit.
  Letterbox window = Letterbox::fit(screen.outer, window_.outputSize());
  frame_ = window.toOuter(Rect(0, 0, screen.outer.width, screen.outer.height));
  float s = screen.scale;
  placement_ = window.toOuter(Rect(screen.viewport.minX() - static_cast<float>(marginX_) * s,
                                   screen.viewport.minY() - static_cast<float>(marginY_) * s,
                                   static_cast<float>(w) * s, static_cast<float>(h) * s));
  bool oneToOne = placement_.minX() == 0 && placement_.minY() == 0 &&
                  placement_.size.width == static_cast<float>(w) &&
                  placement_.size.height == static_cast<float>(h);
  if (!oneToOne || !window_.lendFramebuffer(w, h, canvas_)) canvas_.allocate(w, h);
  canvasBottom_ = static_cast<float>(h - marginY_);
  canvasPixels_ = {marginX_, marginY_, marginX_ + canvasW, marginY_ + canvasH};
  bounds_ = canvasPixels_;
  // The canvas is cleared to black before the first thing drawn, unless that
  // is an opaque picture covering it all.
  clearPending_ = true;
  clips_.clear();
  inFrame_ = true;
  applyClip();
}

void SdlRenderer::drawOverBands() {
  bounds_ = canvas_.bounds();
  applyClip();
}

Vec2 SdlRenderer::pixel(Vec2 canvasPoint) const {
  return {canvasPoint.x + static_cast<float>(marginX_), canvasBottom_ - canvasPoint.y};
}

void SdlRenderer::clearIfPending() {
  if (!clearPending_) return;
  clearPending_ = false;
  canvas_.clear(0);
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
  std::array<Vec2, 4> p;
  for (int i = 0; i < 4; ++i) p[i] = pixel(corners[i]);
  const std::array<Vec2, 4>& t = texCoords;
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
    clearIfPending();
    canvas_.drawTriangle(picture, {corner[0], corner[1], corner[2]}, {point[0], point[1], point[2]},
                         within, tint);
    canvas_.drawTriangle(picture, {corner[1], corner[3], corner[2]}, {point[1], point[3], point[2]},
                         within, tint);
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
  Canvas::Box target{dx, dy, dx + whole(right - left), dy + whole(bottom - top)};
  // Copied opaque over the whole canvas, it leaves nothing of the clear to see.
  if (clearPending_ && picture.opaque() && tint.a == 255 && canvas_.clip() == canvas_.bounds() &&
      target.intersect(canvas_.bounds()) == canvas_.bounds() && sw > 0 && sh > 0)
    clearPending_ = false;
  clearIfPending();
  canvas_.copy(picture, {sx, sy, sx + sw, sy + sh}, target, mirrorX, mirrorY, tint);
}

void SdlRenderer::drawTriangles(const std::vector<Vec2>& points, Color4B color) {
  if (!inFrame_ || points.size() < 3) return;
  clearIfPending();
  // Colour layers and fades are rectangles that cover much of the canvas:
  // those are filled as boxes on whole pixels, as they have always been.
  size_t count = points.size() - points.size() % 3;
  for (size_t i = 0; i < count;) {
    Rect r;
    if (i + 6 <= count && isRectangle(&points[i], r)) {
      Vec2 topLeft = pixel({r.minX(), r.maxY()});
      int x = whole(topLeft.x), y = whole(topLeft.y);
      canvas_.fillRect(
          {x, y, x + std::max(whole(r.size.width), 1), y + std::max(whole(r.size.height), 1)},
          color);
      i += 6;
      continue;
    }
    canvas_.fillTriangle(
        {snapped(pixel(points[i])), snapped(pixel(points[i + 1])), snapped(pixel(points[i + 2]))},
        color);
    i += 3;
  }
}

void SdlRenderer::drawText(const TextLayout& layout, const Affine& transform, Color4B color) {
  if (!inFrame_) return;
  for (const TextLine& line : layout.lines) {
    // A rendered line is exactly one line high: its top is the top of the
    // line's box.
    float top = line.y + layout.lineHeight;
    if (const Picture* picture = lines_.get(layout.font, layout.fontSize, line.text)) {
      auto w = static_cast<float>(picture->width()), h = static_cast<float>(picture->height());
      float x0 = line.x, x1 = line.x + w, y0 = top - h;
      drawPicture(*picture,
                  {transform.apply({x0, y0}), transform.apply({x1, y0}), transform.apply({x0, top}),
                   transform.apply({x1, top})},
                  {Vec2(0, h), Vec2(w, h), Vec2(0, 0), Vec2(w, 0)}, color);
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
  canvas_.setClip(clips_.empty() ? bounds_ : clips_.back());
}

void SdlRenderer::endFrame() {
  if (!inFrame_) return;
  clearIfPending();
  inFrame_ = false;
  hasFrame_ = true;
  clips_.clear();
  window_.present(canvas_, placement_, frame_);
  lines_.endFrame();
}

bool SdlRenderer::capture(const std::string& path) {
  if (!hasFrame_ && !inFrame_) {
    logLine("SdlRenderer: no frame drawn yet to capture into " + path);
    return false;
  }
  if (inFrame_) clearIfPending();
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
  images_.erase(path);
  loader_.forget(path);
}

void SdlRenderer::prepareImage(const std::string& path) {
  if (!images_.count(path)) loader_.prepare(path);
}

}  // namespace engine::sdl
