/*
 * Opens an SDL window and shows finished canvases on it in one of three ways, picked once in
 * create(): a page's canvas, a renderer's texture or the window's own framebuffer.
 * lendFramebuffer() can let a canvas draw straight into the framebuffer; present() then knows it
 * by the equal pixel pointer and copies nothing. The event watch sets wholeNext_ when the screen
 * may have lost its contents, and the next frame for the page or framebuffer takes the flag and
 * goes out whole. The renderer needs no flag, as it redraws the window from its texture each time.
 */
#include "engine/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Log.h"
#include "engine/sdl/Canvas.h"
#include "engine/sdl/PagePresent.h"

namespace engine::sdl {

namespace {

// The most boxes of a frame put on the screen one by one.
constexpr size_t kMostRects = 16;

// The boxes of a frame that changed as rectangles to send on, each box a
// request to the display: many small ones go as the one box around them.
std::vector<SDL_Rect> changedRects(const std::vector<Canvas::Box>& changed) {
  // Empty boxes are dropped before the count: 16 boxes with an area stay 16 requests, while 17
  // become one.
  std::vector<Canvas::Box> boxes;
  boxes.reserve(changed.size());
  for (const Canvas::Box& b : changed)
    if (!b.empty()) boxes.push_back(b);
  if (boxes.size() > kMostRects) boxes.assign(1, Canvas::Box::around(boxes));
  std::vector<SDL_Rect> rects;
  rects.reserve(boxes.size());
  for (const Canvas::Box& b : boxes) rects.push_back({b.x0, b.y0, b.width(), b.height()});
  return rects;
}

// Framebuffer layouts whose pixels read as the canvas's (0x??RRGGBB).
bool sharesLayout(const SDL_Surface* s) {
  // RGB888 also takes 32 bits a pixel, its top byte unused, so rows of either layout can be copied
  // as they are.
  return s->format->format == SDL_PIXELFORMAT_ARGB8888 ||
         s->format->format == SDL_PIXELFORMAT_RGB888;
}

// Rounds the edges, not the size, so that rectangles sharing an edge still meet: 0.4 to 2.6 gives
// 0 to 3, width 3, where the width 2.2 alone would round to 2.
SDL_Rect rounded(const Rect& r) {
  int x0 = static_cast<int>(std::lround(r.minX())), y0 = static_cast<int>(std::lround(r.minY()));
  int x1 = static_cast<int>(std::lround(r.maxX())), y1 = static_cast<int>(std::lround(r.maxY()));
  return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

#ifndef __EMSCRIPTEN__
// Whether frames go to a renderer rather than the window's framebuffer.
bool wantsRenderer() {
  const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  return driver && *driver && SDL_strcasecmp(driver, "software") != 0;
}
#endif

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::create(const std::string& title, int width, int height,
                                             bool resizable) {
  // SDL counts these starts, so each later failure has to quit the subsystem once; the destructor
  // does it for a window that was made.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    logLine(std::string("SdlWindow: cannot start video: ") + SDL_GetError());
    return nullptr;
  }
  // With high DPI allowed the window may have more pixels than width by height; outputSize() gives
  // the count in pixels.
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (resizable ? SDL_WINDOW_RESIZABLE : 0);
  SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!window) {
    logLine(std::string("SdlWindow: cannot open a window: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
#ifdef __EMSCRIPTEN__
  // A page's frames go to its canvas's 2D context, neither to a renderer
  // nor to SDL's framebuffer for the page.
  return std::unique_ptr<SdlWindow>(
      new SdlWindow(window, nullptr, std::make_unique<PagePresent>()));
#else
  SDL_Renderer* renderer = nullptr;
  // SDL does not allow a renderer and the window's framebuffer on the same window, so the choice
  // is made here and kept in renderer_. The hint in the other branch has to come before the first
  // SDL_GetWindowSurface(), which reads it.
  if (wantsRenderer()) {
    renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer) {
      logLine(std::string("SdlWindow: cannot make a renderer: ") + SDL_GetError());
      SDL_DestroyWindow(window);
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      return nullptr;
    }
  } else {
    // The framebuffer itself, not a GL texture standing in for it: that
    // would upload every frame, slower and far bigger on a software GL.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  }
  return std::unique_ptr<SdlWindow>(new SdlWindow(window, renderer, nullptr));
#endif
}

SdlWindow::SdlWindow(SDL_Window* window, SDL_Renderer* renderer, std::unique_ptr<PagePresent> page)
    : window_(window), renderer_(renderer), page_(std::move(page)) {
  // SDL keeps this pointer, so the object must stay at one address until the destructor takes the
  // watch off.
  SDL_AddEventWatch(&SdlWindow::watch, this);
}

// SDL calls this as events are queued, perhaps on another thread, so it only sets a flag and
// leaves the drawing to present(). The result of a watch is ignored.
int SdlWindow::watch(void* self, SDL_Event* event) {
  auto* w = static_cast<SdlWindow*>(self);
  if (event->type == SDL_WINDOWEVENT && event->window.windowID == SDL_GetWindowID(w->window_)) {
    switch (event->window.event) {
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        w->wholeNext_ = true;
        break;
      default:
        break;
    }
  }
  return 0;
}

SdlWindow::~SdlWindow() {
  // The watch goes first so that no event reaches a window being taken down. The texture goes
  // before its renderer, which would free it too, and the renderer before its window.
  SDL_DelEventWatch(&SdlWindow::watch, this);
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Size SdlWindow::outputSize() const {
#ifdef __EMSCRIPTEN__
  if (page_) return page_->outputSize();
#endif
  // The size stays 0 by 0 if the framebuffer cannot be had.
  int w = 0, h = 0;
  if (renderer_) {
    SDL_GetRendererOutputSize(renderer_, &w, &h);
  } else if (SDL_Surface* s = SDL_GetWindowSurface(window_)) {
    w = s->w;
    h = s->h;
  }
  return Size(static_cast<float>(w), static_cast<float>(h));
}

// Points the canvas at the framebuffer's memory, or returns false and leaves the canvas untouched.
// A change of the window's size makes SDL replace the surface, so the loan has to be taken anew
// after it.
bool SdlWindow::lendFramebuffer(int width, int height, Canvas& canvas) {
  if (renderer_ || page_) return false;
  SDL_Surface* s = SDL_GetWindowSurface(window_);
  // borrow() gets a bare pointer and a stride in pixels, so the surface must need no lock and its
  // pitch must divide by 4: 2560 bytes become a stride of 640.
  if (!s || s->w != width || s->h != height || !sharesLayout(s) || SDL_MUSTLOCK(s) ||
      s->pitch % 4 != 0)
    return false;
  canvas.borrow(static_cast<uint32_t*>(s->pixels), width, height, s->pitch / 4);
  return true;
}

void SdlWindow::present(const Canvas& canvas, const Rect& placement, const Rect& frame) {
#ifdef __EMSCRIPTEN__
  if (page_) return page_->present(canvas, placement, frame, nullptr, wholeNext_.exchange(false));
#endif
  if (renderer_)
    presentToRenderer(canvas, placement, frame, nullptr);
  else
    presentToFramebuffer(canvas, placement, frame, nullptr);
}

void SdlWindow::present(const Canvas& canvas, const Rect& placement, const Rect& frame,
                        const std::vector<Canvas::Box>& changed) {
#ifdef __EMSCRIPTEN__
  if (page_) return page_->present(canvas, placement, frame, &changed, wholeNext_.exchange(false));
#endif
  if (renderer_)
    presentToRenderer(canvas, placement, frame, &changed);
  else
    presentToFramebuffer(canvas, placement, frame, &changed);
}

void SdlWindow::presentToFramebuffer(const Canvas& canvas, const Rect& placement, const Rect& frame,
                                     const std::vector<Canvas::Box>* changed) {
  SDL_Surface* s = SDL_GetWindowSurface(window_);
  if (!s) return;
  // The flag is taken only once there is a surface, so a failed call leaves it for the next frame.
  // It stands before the || so that it is cleared even when no list was given.
  bool whole = wholeNext_.exchange(false) || !changed;
  if (s->pixels == canvas.pixels() && !whole) {
    // The frame was composited in the framebuffer: only what changed goes
    // to the screen.
    std::vector<SDL_Rect> rects = changedRects(*changed);
    if (!rects.empty())
      SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
    return;
  }
  if (s->pixels != canvas.pixels()) {
    // The part of the canvas that shows, in window pixels and canvas pixels.
    Rect shown(std::max({placement.minX(), frame.minX(), 0.0f}),
               std::max({placement.minY(), frame.minY(), 0.0f}), 0, 0);
    // Where canvas, frame and window do not meet, the size comes out negative and the copy further
    // down is skipped.
    shown.size.width =
        std::min({placement.maxX(), frame.maxX(), static_cast<float>(s->w)}) - shown.minX();
    shown.size.height =
        std::min({placement.maxY(), frame.maxY(), static_cast<float>(s->h)}) - shown.minY();
    SDL_Rect to = rounded(shown);
    // For a canvas 640 wide placed at x -100 with width 1280, sx is 0.5: a window 800 wide, all
    // inside the frame, shows canvas columns from 50, 400 of them.
    float sx = static_cast<float>(canvas.width()) / placement.size.width;
    float sy = static_cast<float>(canvas.height()) / placement.size.height;
    SDL_Rect from =
        rounded(Rect((shown.minX() - placement.minX()) * sx, (shown.minY() - placement.minY()) * sy,
                     shown.size.width * sx, shown.size.height * sy));
    // Position first, then the size against what is left from there: x + w cannot pass the edge,
    // which the row copy below relies on.
    from.x = std::clamp(from.x, 0, canvas.width());
    from.y = std::clamp(from.y, 0, canvas.height());
    from.w = std::min(from.w, canvas.width() - from.x);
    from.h = std::min(from.h, canvas.height() - from.y);
    to.x = std::clamp(to.x, 0, s->w);
    to.y = std::clamp(to.y, 0, s->h);
    to.w = std::min(to.w, s->w - to.x);
    to.h = std::min(to.h, s->h - to.y);
    // Black wherever the canvas does not show.
    SDL_Rect bars[4] = {{0, 0, s->w, to.y},
                        {0, to.y + to.h, s->w, s->h - to.y - to.h},
                        {0, to.y, to.x, to.h},
                        {to.x + to.w, to.y, s->w - to.x - to.w, to.h}};
    for (const SDL_Rect& bar : bars)
      if (bar.w > 0 && bar.h > 0) SDL_FillRect(s, &bar, SDL_MapRGB(s->format, 0, 0, 0));
    if (to.w > 0 && to.h > 0 && from.w > 0 && from.h > 0) {
      // SDL's surface call takes no const pointer, though the canvas is only read here.
      auto* pixels = const_cast<uint32_t*>(canvas.pixels());
      if (from.w == to.w && from.h == to.h && sharesLayout(s)) {
        // Row by row, as the two may be padded differently: the pitch counts bytes, the stride
        // pixels.
        for (int y = 0; y < to.h; ++y)
          std::memcpy(static_cast<Uint8*>(s->pixels) + static_cast<ptrdiff_t>(to.y + y) * s->pitch +
                          static_cast<ptrdiff_t>(to.x) * 4,
                      pixels + static_cast<ptrdiff_t>(from.y + y) * canvas.stride() + from.x,
                      static_cast<size_t>(to.w) * 4);
      } else {
        // Scaled smoothly, as a GL texture would be, where the layouts
        // agree; through SDL's converting blit otherwise.
        Uint32 layout = sharesLayout(s) ? s->format->format : Uint32{SDL_PIXELFORMAT_ARGB8888};
        // The surface wraps the canvas's pixels without copying them, so freeing it leaves them in
        // place. It takes the framebuffer's own format where it can, as SDL_SoftStretchLinear()
        // needs both formats equal.
        SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
            pixels, canvas.width(), canvas.height(), 32, canvas.stride() * 4, layout);
        if (source) {
          if (sharesLayout(s))
            SDL_SoftStretchLinear(source, &from, s, &to);
          else
            SDL_BlitScaled(source, &from, s, &to);
          SDL_FreeSurface(source);
        }
      }
    }
  }
  // Reached after a copy, and also for a lent framebuffer that must be shown whole.
  SDL_UpdateWindowSurface(window_);
}

void SdlWindow::presentToRenderer(const Canvas& canvas, const Rect& placement, const Rect& frame,
                                  const std::vector<Canvas::Box>* changed) {
  bool whole = !changed;
  // A new texture starts with undefined contents, so it needs the whole canvas even when a list of
  // changes was given.
  if (!texture_ || textureWidth_ != canvas.width() || textureHeight_ != canvas.height()) {
    whole = true;
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 canvas.width(), canvas.height());
    // With texture_ left null, the next frame tries again.
    if (!texture_) {
      logLine(std::string("SdlWindow: cannot make the frame's texture: ") + SDL_GetError());
      return;
    }
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
    // Every canvas pixel is opaque: the copy to the window needs no blending.
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    textureWidth_ = canvas.width();
    textureHeight_ = canvas.height();
  }
  // The texture keeps the last frame: only what changed is sent again.
  if (whole) {
    SDL_UpdateTexture(texture_, nullptr, canvas.pixels(), canvas.stride() * 4);
  } else {
    // The pointer starts at the box's top left pixel while the pitch stays a full canvas row: at a
    // stride of 640, a box at x 10, y 2 starts 1290 pixels in.
    for (const SDL_Rect& r : changedRects(*changed))
      SDL_UpdateTexture(texture_, &r,
                        canvas.pixels() + static_cast<ptrdiff_t>(r.y) * canvas.stride() + r.x,
                        canvas.stride() * 4);
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  // The back buffer's contents are undefined after a present, so all of it is drawn anew, which
  // also blackens the area around the canvas.
  SDL_RenderClear(renderer_);
  SDL_Rect inside = rounded(frame);
  SDL_RenderSetClipRect(renderer_, &inside);
  SDL_FRect to{placement.minX(), placement.minY(), placement.size.width, placement.size.height};
  SDL_RenderCopyF(renderer_, texture_, nullptr, &to);
  // The clip would otherwise stay set on the renderer after this frame.
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderPresent(renderer_);
}

}  // namespace engine::sdl
