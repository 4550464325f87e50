#include "engine/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/PngHeader.h"
#include "engine/sdl/PngWriter.h"

namespace engine::sdl {

namespace {
// The longest run of rows [top, bottom) in which every pixel of a picture is
// fully opaque: those can be copied without blending, which the software
// renderer does much faster. A picture without alpha is opaque throughout.
// The alpha is read in the surface's own format, so nothing is converted.
struct OpaqueRows {
  int top = 0;
  int bottom = 0;
};

OpaqueRows opaqueRows(SDL_Surface* surface) {
  const SDL_PixelFormat* f = surface->format;
  if (!f->Amask) return {0, surface->h};
  if (f->BytesPerPixel != 4) return {};
  OpaqueRows best, run;
  SDL_LockSurface(surface);
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                      y * surface->pitch);
    bool opaque = true;
    for (int x = 0; x < surface->w && opaque; ++x) opaque = (row[x] & f->Amask) == f->Amask;
    if (!opaque) {
      run = {y + 1, y + 1};
      continue;
    }
    run.bottom = y + 1;
    if (run.bottom - run.top > best.bottom - best.top) best = run;
  }
  SDL_UnlockSurface(surface);
  return best;
}

SDL_Color sdlColor(Color4B c) {
  return SDL_Color{c.r, c.g, c.b, c.a};
}
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::shared_ptr<FontCache> fonts)
    : renderer_(renderer), fonts_(std::move(fonts)), lines_(renderer, *fonts_) {}

SdlRenderer::~SdlRenderer() {
  lines_.clear();
  for (auto& [path, img] : images_) destroyImage(img);
  if (target_) SDL_DestroyTexture(target_);
}

void SdlRenderer::destroyImage(Image& img) {
  if (img.texture) SDL_DestroyTexture(img.texture);
  for (SDL_Texture* t : img.mirrored)
    if (t) SDL_DestroyTexture(t);
}

void SdlRenderer::beginFrame(const Letterbox& screen) {
  screen_ = screen;
  const Size& canvas = screen.inner;
  int canvasW = std::max(1, static_cast<int>(std::lround(canvas.width)));
  int canvasH = std::max(1, static_cast<int>(std::lround(canvas.height)));
  // Whole canvas units of margin reach over the bands, so the canvas sits on
  // whole pixels of the texture and draws exactly as it would alone.
  auto margin = [&](float bandPixels) {
    return screen.scale > 0 ? static_cast<int>(std::ceil(bandPixels / screen.scale)) : 0;
  };
  marginX_ = margin(screen.bandWidth());
  marginY_ = margin(screen.bandHeight());
  int w = canvasW + 2 * marginX_;
  int h = canvasH + 2 * marginY_;
  if (!target_ || w != width_ || h != height_) {
    if (target_) SDL_DestroyTexture(target_);
    target_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target_) {
      logLine(std::string("SdlRenderer: cannot make the canvas texture: ") + SDL_GetError());
      inFrame_ = false;
      return;
    }
    SDL_SetTextureScaleMode(target_, SDL_ScaleModeLinear);
    // Every canvas pixel is opaque: the copy to the window needs no blending.
    SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
    width_ = w;
    height_ = h;
  }
  canvasBottom_ = static_cast<float>(height_ - marginY_);
  canvasPixels_ = {marginX_, marginY_, marginX_ + canvasW, marginY_ + canvasH};
  bounds_ = canvasPixels_;
  SDL_SetRenderTarget(renderer_, target_);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  // The canvas is cleared to black before the first thing drawn, unless that
  // is an opaque picture covering it all.
  clearPending_ = true;
  clips_.clear();
  inFrame_ = true;
  applyClip();
}

void SdlRenderer::drawOverBands() {
  bounds_ = {0, 0, width_, height_};
  applyClip();
}

SDL_FPoint SdlRenderer::pixel(Vec2 canvasPoint) const {
  return SDL_FPoint{canvasPoint.x + static_cast<float>(marginX_), canvasBottom_ - canvasPoint.y};
}

void SdlRenderer::clearIfPending() {
  if (!clearPending_) return;
  clearPending_ = false;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::quad(SDL_Texture* texture, const std::array<Vec2, 4>& corners,
                       const std::array<Vec2, 4>& uv, Color4B color) {
  clearIfPending();
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    v[i].position = pixel(corners[i]);
    v[i].color = sdlColor(color);
    v[i].tex_coord = SDL_FPoint{uv[i].x, uv[i].y};
  }
  static const int kIndices[6] = {0, 1, 2, 1, 3, 2};
  SDL_RenderGeometry(renderer_, texture, v, 4, kIndices, 6);
}

SdlRenderer::Image& SdlRenderer::image(const std::string& path) {
  auto it = images_.find(path);
  if (it != images_.end()) return it->second;
  Image img;
  ++imageLoads_;
  // A missing, broken or oversized file is remembered as such, so it is
  // reported once and not read again every frame. The header is checked
  // first: the file may have changed since the image-size cache read it.
  PngHeader header(path);
  if (!header.problem().empty()) {
    logLine("SdlRenderer: " + header.problem() + ": " + path);
    return images_.emplace(path, img).first->second;
  }
  SDL_Surface* surface = IMG_Load(path.c_str());
  OpaqueRows rows = surface ? opaqueRows(surface) : OpaqueRows{};
  // A picture without alpha is kept in the canvas's own format: its copy is
  // then a plain copy of rows. (Pictures with alpha keep theirs: the blend
  // from another layout rounds differently.)
  if (surface && !surface->format->Amask && surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    surface = converted;
  }
  if (surface) {
    img.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    img.width = surface->w;
    img.height = surface->h;
    img.opaqueTop = rows.top;
    img.opaqueBottom = rows.bottom;
    img.opaque = rows.top == 0 && rows.bottom == surface->h;
    SDL_FreeSurface(surface);
  }
  if (img.texture) {
    SDL_SetTextureBlendMode(img.texture, img.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  } else {
    logLine("SdlRenderer: cannot load image " + path + ": " + SDL_GetError());
  }
  return images_.emplace(path, img).first->second;
}

SDL_Texture* SdlRenderer::mirroredTexture(Image& img, int mirror) {
  if (img.mirrored[mirror]) return img.mirrored[mirror];
  // The picture's pixels come back from the texture it was loaded into, by
  // copying it unblended into a canvas of its size and reading that back:
  // the file is not decoded a second time.
  SDL_Texture* copy = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_TARGET, img.width, img.height);
  SDL_Surface* s =
      copy ? SDL_CreateRGBSurfaceWithFormat(0, img.width, img.height, 32, SDL_PIXELFORMAT_ARGB8888)
           : nullptr;
  bool read = false;
  if (s) {
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, copy);
    SDL_SetTextureBlendMode(img.texture, SDL_BLENDMODE_NONE);
    read = SDL_RenderCopy(renderer_, img.texture, nullptr, nullptr) == 0 &&
           SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels,
                                s->pitch) == 0;
    SDL_SetRenderTarget(renderer_, previous);
    // Changing the target drops the clip: the frame's comes back.
    applyClip();
  }
  if (copy) SDL_DestroyTexture(copy);
  if (!read) {
    if (s) SDL_FreeSurface(s);
    return nullptr;
  }
  auto* pixels = static_cast<Uint32*>(s->pixels);
  int stride = s->pitch / 4;
  if (mirror & 1)
    for (int y = 0; y < s->h; ++y) std::reverse(pixels + y * stride, pixels + y * stride + s->w);
  if (mirror & 2)
    for (int y = 0; y < s->h / 2; ++y)
      std::swap_ranges(pixels + y * stride, pixels + y * stride + s->w,
                       pixels + (s->h - 1 - y) * stride);
  img.mirrored[mirror] = SDL_CreateTextureFromSurface(renderer_, s);
  SDL_FreeSurface(s);
  if (img.mirrored[mirror]) SDL_SetTextureBlendMode(img.mirrored[mirror], SDL_BLENDMODE_BLEND);
  return img.mirrored[mirror];
}

void SdlRenderer::drawImage(const std::string& path, const std::array<Vec2, 4>& corners,
                            const std::array<Vec2, 4>& texCoords, Color4B tint) {
  if (!drawable()) return;
  Image& img = image(path);
  if (!img.texture) return;
  std::array<Vec2, 4> uv;
  for (int i = 0; i < 4; ++i)
    uv[i] = Vec2(texCoords[i].x / static_cast<float>(img.width),
                 texCoords[i].y / static_cast<float>(img.height));
  // The map from target pixels (y down) to the texture: axis-aligned when
  // its cross terms vanish, mirrored where a diagonal term is negative.
  Vec2 e1(corners[1].x - corners[0].x, corners[0].y - corners[1].y);
  Vec2 e2(corners[2].x - corners[0].x, corners[0].y - corners[2].y);
  Vec2 t1 = uv[1] - uv[0], t2 = uv[2] - uv[0];
  float det = e1.x * e2.y - e2.x * e1.y;
  if (det == 0) return;
  float dudx = t1.x * e2.y - t2.x * e1.y, dudy = t2.x * e1.x - t1.x * e2.x;
  float dvdx = t1.y * e2.y - t2.y * e1.y, dvdy = t2.y * e1.x - t1.y * e2.x;
  SDL_Texture* texture = img.texture;
  if (dudy == 0 && dvdx == 0) {
    int mirror = ((dudx / det < 0) ? 1 : 0) | ((dvdy / det < 0) ? 2 : 0);
    if (mirror) {
      if (SDL_Texture* m = mirroredTexture(img, mirror)) {
        texture = m;
        for (Vec2& p : uv) p = Vec2(mirror & 1 ? 1 - p.x : p.x, mirror & 2 ? 1 - p.y : p.y);
      }
    }
  }
  // An opaque picture drawn at full opacity needs no blending.
  bool copies = img.opaque && tint.a == 255;
  SDL_SetTextureBlendMode(texture, copies ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  // Copied over the whole canvas, with no margins over the bands around
  // it, it leaves nothing of the clear to see.
  auto w = static_cast<float>(width_), h = static_cast<float>(height_);
  if (clearPending_ && copies && clips_.empty() && marginX_ == 0 && marginY_ == 0 &&
      corners[0] == Vec2(0, 0) && corners[1] == Vec2(w, 0) && corners[2] == Vec2(0, h) &&
      corners[3] == Vec2(w, h))
    clearPending_ = false;
  if (!img.opaque && tint.a == 255 && texture == img.texture &&
      drawSplit(img, corners, texCoords, uv, tint))
    return;
  quad(texture, corners, uv, tint);
}

bool SdlRenderer::drawSplit(const Image& img, const std::array<Vec2, 4>& corners,
                            const std::array<Vec2, 4>& texCoords, const std::array<Vec2, 4>& uv,
                            Color4B tint) {
  // Only an upright picture drawn at its own size on whole pixels: then its
  // rows land on the canvas's rows one for one and the bands meet exactly.
  float left = corners[0].x, bottom = corners[0].y, top = corners[2].y;
  float texTop = texCoords[2].y, texBottom = texCoords[0].y;
  if (corners[1].y != bottom || corners[3].y != top || corners[2].x != left ||
      corners[3].x != corners[1].x || texCoords[1].y != texBottom || texCoords[3].y != texTop ||
      texCoords[2].x != texCoords[0].x || texCoords[3].x != texCoords[1].x ||
      top - bottom != texBottom - texTop ||
      corners[1].x - left != texCoords[1].x - texCoords[0].x || left != std::floor(left) ||
      top != std::floor(top) || texTop != std::floor(texTop))
    return false;
  int from = std::max(img.opaqueTop, static_cast<int>(texTop));
  int to = std::min(img.opaqueBottom, static_cast<int>(texBottom));
  // Too few rows to be worth a second copy.
  if (to - from < kMinOpaqueRows) return false;
  // Canvas y of a texture row's top edge, and v of that row.
  auto y = [&](int row) { return top - (static_cast<float>(row) - texTop); };
  auto v = [&](int row) { return static_cast<float>(row) / static_cast<float>(img.height); };
  auto band = [&](int rowFrom, int rowTo, SDL_BlendMode mode) {
    if (rowTo <= rowFrom) return;
    std::array<Vec2, 4> c = corners, t = uv;
    c[0].y = c[1].y = y(rowTo);
    c[2].y = c[3].y = y(rowFrom);
    t[0].y = t[1].y = v(rowTo);
    t[2].y = t[3].y = v(rowFrom);
    SDL_SetTextureBlendMode(img.texture, mode);
    quad(img.texture, c, t, tint);
  };
  band(static_cast<int>(texTop), from, SDL_BLENDMODE_BLEND);
  band(from, to, SDL_BLENDMODE_NONE);
  band(to, static_cast<int>(texBottom), SDL_BLENDMODE_BLEND);
  return true;
}

namespace {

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

void SdlRenderer::drawTriangles(const std::vector<Vec2>& points, Color4B color) {
  if (!drawable() || points.size() < 3) return;
  clearIfPending();
  std::vector<SDL_Vertex> pending;
  auto flush = [&] {
    if (pending.empty()) return;
    SDL_RenderGeometry(renderer_, nullptr, pending.data(), static_cast<int>(pending.size()),
                       nullptr, 0);
    pending.clear();
  };
  // The software renderer fills triangles pixel by pixel but rectangles as a
  // fast fill, and colour layers and fades are rectangles that cover much of
  // the canvas: those go as rectangles.
  size_t count = points.size() - points.size() % 3;
  for (size_t i = 0; i < count;) {
    Rect r;
    if (i + 6 <= count && isRectangle(&points[i], r)) {
      flush();
      SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
      SDL_FPoint topLeft = pixel({r.minX(), r.maxY()});
      SDL_FRect rect{topLeft.x, topLeft.y, r.size.width, r.size.height};
      SDL_RenderFillRectF(renderer_, &rect);
      i += 6;
      continue;
    }
    for (size_t k = i; k < i + 3; ++k) {
      SDL_Vertex v;
      v.position = pixel(points[k]);
      v.color = sdlColor(color);
      v.tex_coord = SDL_FPoint{0, 0};
      pending.push_back(v);
    }
    i += 3;
  }
  flush();
}

void SdlRenderer::drawText(const TextLayout& layout, const Affine& transform, Color4B color) {
  if (!drawable()) return;
  static const std::array<Vec2, 4> kWholeTexture = {Vec2(0, 1), Vec2(1, 1), Vec2(0, 0), Vec2(1, 0)};
  for (const TextLine& line : layout.lines) {
    // A rendered line is exactly one line high: its top is the top of the
    // line's box.
    float top = line.y + layout.lineHeight;
    if (const TextLineCache::Line* tex = lines_.get(layout.font, layout.fontSize, line.text)) {
      float x0 = line.x, x1 = line.x + static_cast<float>(tex->width);
      float y0 = top - static_cast<float>(tex->height);
      quad(tex->texture,
           {transform.apply({x0, y0}), transform.apply({x1, y0}), transform.apply({x0, top}),
            transform.apply({x1, top})},
           kWholeTexture, color);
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
  SDL_FPoint topLeft = pixel({canvasRect.minX(), canvasRect.maxY()});
  SDL_FPoint bottomRight = pixel({canvasRect.maxX(), canvasRect.minY()});
  PixelRect r{static_cast<int>(std::lround(topLeft.x)), static_cast<int>(std::lround(topLeft.y)),
              static_cast<int>(std::lround(bottomRight.x)),
              static_cast<int>(std::lround(bottomRight.y))};
  const PixelRect& outer = clips_.empty() ? bounds_ : clips_.back();
  r = {std::max(r.x0, outer.x0), std::max(r.y0, outer.y0), std::min(r.x1, outer.x1),
       std::min(r.y1, outer.y1)};
  clips_.push_back(r);
  applyClip();
}

void SdlRenderer::popClip() {
  if (!clips_.empty()) clips_.pop_back();
  applyClip();
}

void SdlRenderer::applyClip() {
  clippedOut_ = false;
  if (!inFrame_) return;
  const PixelRect& r = clips_.empty() ? bounds_ : clips_.back();
  if (r.x0 <= 0 && r.y0 <= 0 && r.x1 >= width_ && r.y1 >= height_) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  // SDL takes an empty rectangle as "no clipping": nothing may draw instead.
  if (r.x1 <= r.x0 || r.y1 <= r.y0) {
    clippedOut_ = true;
    return;
  }
  SDL_Rect rect{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
  SDL_RenderSetClipRect(renderer_, &rect);
}

void SdlRenderer::endFrame() {
  if (!inFrame_) return;
  clearIfPending();
  inFrame_ = false;
  hasFrame_ = true;
  clips_.clear();
  clippedOut_ = false;
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderTarget(renderer_, nullptr);
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  Letterbox window =
      Letterbox::fit(screen_.outer, Size(static_cast<float>(outW), static_cast<float>(outH)));
  Rect frame = window.toOuter(Rect(0, 0, screen_.outer.width, screen_.outer.height));
  // The bars are black; a frame that fills the whole window leaves none.
  bool bars = frame.minX() > 0 || frame.minY() > 0 || frame.maxX() < static_cast<float>(outW) ||
              frame.maxY() < static_cast<float>(outH);
  if (bars) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_Rect inside{static_cast<int>(std::lround(frame.minX())),
                    static_cast<int>(std::lround(frame.minY())),
                    static_cast<int>(std::lround(frame.size.width)),
                    static_cast<int>(std::lround(frame.size.height))};
    SDL_RenderSetClipRect(renderer_, &inside);
  }
  // The texture's margins overhang the frame by less than a canvas unit.
  float s = screen_.scale;
  const Rect& canvas = screen_.viewport;
  Rect texture(canvas.minX() - static_cast<float>(marginX_) * s,
               canvas.minY() - static_cast<float>(marginY_) * s, static_cast<float>(width_) * s,
               static_cast<float>(height_) * s);
  Rect dst = window.toOuter(texture);
  SDL_FRect rect{dst.minX(), dst.minY(), dst.size.width, dst.size.height};
  SDL_RenderCopyF(renderer_, target_, nullptr, &rect);
  if (bars) SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderPresent(renderer_);
  lines_.endFrame();
}

bool SdlRenderer::capture(const std::string& path) {
  if (!target_ || !hasFrame_) {
    logLine("SdlRenderer: no frame drawn yet to capture into " + path);
    return false;
  }
  const PixelRect& c = canvasPixels_;
  SDL_Rect canvas{c.x0, c.y0, c.x1 - c.x0, c.y1 - c.y0};
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, canvas.w, canvas.h, 24, SDL_PIXELFORMAT_RGB24);
  if (!surface) {
    logLine(std::string("SdlRenderer: capture failed: ") + SDL_GetError());
    return false;
  }
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, target_);
  bool ok = SDL_RenderReadPixels(renderer_, &canvas, SDL_PIXELFORMAT_RGB24, surface->pixels,
                                 surface->pitch) == 0;
  SDL_SetRenderTarget(renderer_, previous);
  if (!ok) logLine("SdlRenderer: cannot read the frame back: " + std::string(SDL_GetError()));
  if (ok) ok = PngWriter::write(surface, path);
  SDL_FreeSurface(surface);
  return ok;
}

void SdlRenderer::dropImage(const std::string& path) {
  auto it = images_.find(path);
  if (it == images_.end()) return;
  destroyImage(it->second);
  images_.erase(it);
}

}  // namespace engine::sdl
