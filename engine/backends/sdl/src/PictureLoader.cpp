#include "engine/sdl/PictureLoader.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/PngHeader.h"

namespace engine::sdl {

#ifdef __EMSCRIPTEN__
// The browser build has no threads: a prepared picture decodes when it is
// first drawn.
constexpr std::launch kDecodeLaunch = std::launch::deferred;
#else
constexpr std::launch kDecodeLaunch = std::launch::async;
#endif

PictureLoader::PictureLoader() {
  // SDL_image sets up its PNG decoder on first use; done here, on the
  // renderer's thread, the decoding threads find it ready.
  IMG_Init(IMG_INIT_PNG);
}

// Decoding touches nothing but the file and the new picture, so it may run
// on any thread; SDL keeps the error text per thread.
PictureLoader::Loaded PictureLoader::decode(const std::string& path) {
  Loaded loaded;
  // A missing, broken or oversized file is refused before decoding. The
  // header is checked first: the file may have changed since the image-size
  // cache read it.
  PngHeader header(path);
  if (!header.problem().empty()) {
    loaded.problem = header.problem() + ": " + path;
    return loaded;
  }
  SDL_Surface* surface = IMG_Load(path.c_str());
  loaded.picture = Picture::fromSurface(surface);
  if (surface) SDL_FreeSurface(surface);
  if (loaded.picture.empty()) loaded.problem = "cannot load image " + path + ": " + SDL_GetError();
  return loaded;
}

void PictureLoader::prepare(const std::string& path) {
  if (!pending_.count(path)) pending_.emplace(path, std::async(kDecodeLaunch, decode, path));
}

PictureLoader::Loaded PictureLoader::take(const std::string& path) {
  auto it = pending_.find(path);
  if (it == pending_.end()) return decode(path);
  Loaded loaded = it->second.get();
  pending_.erase(it);
  return loaded;
}

void PictureLoader::forget(const std::string& path) {
  pending_.erase(path);
}

}  // namespace engine::sdl
