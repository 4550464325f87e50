#pragma once

namespace engine::sdl {

// Points SDL at drivers that need no display and no sound card: the offscreen
// video driver (dummy when this SDL lacks it), frames shown in the window's
// own framebuffer rather than through any renderer SDL_RENDER_DRIVER may name
// (see SdlWindow), and the dummy audio driver. Call before SDL starts its video or audio.
class HeadlessDrivers {
 public:
  static void use();
};

}  // namespace engine::sdl
