// What the browser page asks of the game about the assets it downloads after
// the first frame (host/web/page/pre.js): which density of art the frame
// draws from, so that only that density's pack is fetched; and, when that
// art has arrived, which pictures to draw again from it (those drawn so far
// were drawn from the 1x files).
#include <emscripten.h>

#include "engine/Director.h"
#include "engine/Renderer.h"
#include "engine/sdl/PictureDensity.h"

extern "C" EMSCRIPTEN_KEEPALIVE int broody_picture_density() {
  return engine::sdl::PictureDensity::forScale(engine::Director::getInstance()->getContentScale());
}

// The path is the 1x file's, as the renderer keeps its picture.
extern "C" EMSCRIPTEN_KEEPALIVE void broody_art_arrived(const char* path) {
  if (engine::Renderer* renderer = engine::Director::getInstance()->getRenderer())
    renderer->dropImage(path);
}
