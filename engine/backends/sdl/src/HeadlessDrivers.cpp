#include "engine/sdl/HeadlessDrivers.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

namespace engine::sdl {

void HeadlessDrivers::use() {
  const char* video = "dummy";
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i)
    if (std::string(SDL_GetVideoDriver(i)) == "offscreen") video = "offscreen";
  setenv("SDL_VIDEODRIVER", video, 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);
  // Frames go straight to the window's own framebuffer, not through an
  // OpenGL texture that would load EGL and a GPU driver for nothing.
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace engine::sdl
