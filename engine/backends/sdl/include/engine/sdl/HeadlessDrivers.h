#pragma once

namespace engine::sdl {

// Points SDL at drivers that need no display and no sound card: the offscreen
// video driver (dummy when this SDL lacks it), the software renderer (the
// one whose pixels the golden images hold, presenting without OpenGL) and
// the dummy audio driver. Call before SDL starts its video or audio.
class HeadlessDrivers {
 public:
  static void use();
};

}  // namespace engine::sdl
