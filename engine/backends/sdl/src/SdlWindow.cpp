#include "engine/sdl/SdlWindow.h"

#include <SDL.h>

#include "engine/Log.h"

namespace engine::sdl {

std::unique_ptr<SdlWindow> SdlWindow::create(const std::string& title, int width, int height,
                                             bool resizable) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    logLine(std::string("SdlWindow: cannot start video: ") + SDL_GetError());
    return nullptr;
  }
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (resizable ? SDL_WINDOW_RESIZABLE : 0);
  SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!window) {
    logLine(std::string("SdlWindow: cannot open a window: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // The canvas is drawn by SDL's software renderer, in a window as headless,
  // and its pixels go straight to the window's framebuffer (shared memory on
  // X11). A GL renderer would only upload them as a texture every frame:
  // slower and far bigger on a software GL, for a picture the software
  // renderer draws exactly as the golden images show it. SDL_RENDER_DRIVER,
  // when set, picks another renderer; it must draw into textures.
  // A browser page keeps the renderer the browser build chooses.
#ifndef __EMSCRIPTEN__
  SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
#endif
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE);
  if (!renderer) {
    logLine(std::string("SdlWindow: cannot make a renderer: ") + SDL_GetError());
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  return std::unique_ptr<SdlWindow>(new SdlWindow(window, renderer));
}

SdlWindow::~SdlWindow() {
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string SdlWindow::rendererName() const {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) != 0) return {};
  return info.name;
}

}  // namespace engine::sdl
