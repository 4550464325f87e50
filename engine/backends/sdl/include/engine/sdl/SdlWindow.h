#pragma once

#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace engine::sdl {

// A window and the SDL renderer drawing into it. Headless runs make it with
// the offscreen (or dummy) video driver and the software renderer (see
// HeadlessDrivers), which draw real pixels without a display.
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
  SDL_Renderer* renderer() const { return renderer_; }
  // The renderer's name ("software", "opengl", ...).
  std::string rendererName() const;

 private:
  SdlWindow(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {}
  SDL_Window* window_;
  SDL_Renderer* renderer_;
};

}  // namespace engine::sdl
