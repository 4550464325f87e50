#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/sdl/Canvas.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace engine::sdl {

class PagePresent;

// A window and the way finished frames reach it. Frames are composited in
// memory (see Canvas) and shown through the window's own framebuffer: shared
// memory on X11, a plain buffer headless (the offscreen or dummy video driver,
// see HeadlessDrivers). When SDL_RENDER_DRIVER names a renderer other than
// "software" (an OpenGL one, say), each frame is uploaded to a streaming
// texture of that renderer instead. A browser page puts the frames on its
// canvas's 2D context (PagePresent).
class SdlWindow {
 public:
  // Starts SDL's video; null with one log line when no window can be made.
  // A resizable window keeps the picture letterboxed whatever its size.
  static std::unique_ptr<SdlWindow> create(const std::string& title, int width, int height,
                                           bool resizable);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  SDL_Window* window() const { return window_; }
  // The renderer frames are uploaded to; null when they go to the framebuffer.
  SDL_Renderer* renderer() const { return renderer_; }
  // The window's drawable size in pixels.
  Size outputSize() const;
  // Lends the framebuffer to `canvas` when frames go there, it is exactly
  // width x height and its pixels are laid out as the canvas's: the frame is
  // then composited in place and shown without a copy. False otherwise.
  bool lendFramebuffer(int width, int height, Canvas& canvas);
  // Shows a finished frame: the canvas stretched over `placement` (window
  // pixels; it may overhang the frame), only inside `frame`, black around it.
  void present(const Canvas& canvas, const Rect& placement, const Rect& frame);
  // The same, told that only the `changed` boxes of the canvas differ from
  // the frame presented last: a canvas that is the framebuffer itself, and
  // a page, put only those on the screen (nothing when none changed),
  // unless the window was uncovered or resized since and needs all of it
  // again; a renderer's texture is sent only those.
  void present(const Canvas& canvas, const Rect& placement, const Rect& frame,
               const std::vector<Canvas::Box>& changed);

 private:
  SdlWindow(SDL_Window* window, SDL_Renderer* renderer, std::unique_ptr<PagePresent> page);
  // Notes the window events after which the screen needs the whole frame.
  static int watch(void* self, SDL_Event* event);
  void presentToFramebuffer(const Canvas& canvas, const Rect& placement, const Rect& frame,
                            const std::vector<Canvas::Box>* changed);
  void presentToRenderer(const Canvas& canvas, const Rect& placement, const Rect& frame,
                         const std::vector<Canvas::Box>* changed);

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  // How a browser page shows the frames; null elsewhere.
  std::unique_ptr<PagePresent> page_;
  SDL_Texture* texture_ = nullptr;
  int textureWidth_ = 0;
  int textureHeight_ = 0;
  // Set by SDL's event watch (on whichever thread pushes the event): the
  // screen lost the window's pixels, or never had them.
  std::atomic<bool> wholeNext_ = true;
};

}  // namespace engine::sdl
