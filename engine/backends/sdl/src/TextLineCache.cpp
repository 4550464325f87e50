#include "engine/sdl/TextLineCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/Log.h"
#include "engine/sdl/FontCache.h"

namespace engine::sdl {

TextLineCache::~TextLineCache() {
  clear();
}

const TextLineCache::Line* TextLineCache::get(const std::string& font, float size,
                                              const std::string& text) {
  if (text.empty()) return nullptr;
  const std::string& file = fonts_.fileFor(font);
  // The key is rebuilt in one reused buffer: this runs for every line of
  // every label in every frame.
  key_.assign(file);
  key_.push_back('\0');
  key_.append(std::to_string(FontCache::pixelSize(size)));
  key_.push_back('\0');
  key_.append(text);
  auto it = lines_.find(key_);
  if (it != lines_.end()) {
    it->second.lastUsed = frame_;
    return it->second.line.texture ? &it->second.line : nullptr;
  }

  Entry entry;
  entry.lastUsed = frame_;
  // A line that cannot be drawn is remembered too, so it is not retried (and
  // logged) every frame.
  if (TTF_Font* f = fonts_.font(font, size)) {
    ++rasterisations_;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (surface) {
      entry.line.texture = SDL_CreateTextureFromSurface(renderer_, surface);
      entry.line.width = surface->w;
      entry.line.height = surface->h;
      SDL_FreeSurface(surface);
      if (entry.line.texture) SDL_SetTextureBlendMode(entry.line.texture, SDL_BLENDMODE_BLEND);
    }
    if (!entry.line.texture)
      logLine(std::string("TextLineCache: cannot draw text: ") + SDL_GetError());
  }
  auto placed = lines_.emplace(key_, entry).first;
  return placed->second.line.texture ? &placed->second.line : nullptr;
}

void TextLineCache::endFrame() {
  ++frame_;
  for (auto it = lines_.begin(); it != lines_.end();) {
    if (frame_ - it->second.lastUsed > kIdleFrames) {
      if (it->second.line.texture) SDL_DestroyTexture(it->second.line.texture);
      it = lines_.erase(it);
    } else {
      ++it;
    }
  }
}

void TextLineCache::clear() {
  for (auto& [key, entry] : lines_)
    if (entry.line.texture) SDL_DestroyTexture(entry.line.texture);
  lines_.clear();
}

}  // namespace engine::sdl
