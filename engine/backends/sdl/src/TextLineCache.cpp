#include "engine/sdl/TextLineCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/Log.h"
#include "engine/sdl/FontCache.h"

namespace engine::sdl {

const Picture* TextLineCache::get(const std::string& font, float size, const std::string& text) {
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
    return it->second.line.empty() ? nullptr : &it->second.line;
  }

  Entry entry;
  entry.lastUsed = frame_;
  // A line that cannot be drawn is remembered too, so it is not retried (and
  // logged) every frame.
  if (TTF_Font* f = fonts_.font(font, size)) {
    ++rasterisations_;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    entry.line = Picture::fromSurface(surface);
    if (surface) SDL_FreeSurface(surface);
    if (entry.line.empty())
      logLine(std::string("TextLineCache: cannot draw text: ") + SDL_GetError());
  }
  auto placed = lines_.emplace(key_, std::move(entry)).first;
  return placed->second.line.empty() ? nullptr : &placed->second.line;
}

void TextLineCache::endFrame(const std::function<void(const Picture&)>& freeing) {
  ++frame_;
  std::erase_if(lines_, [&](const auto& line) {
    if (frame_ - line.second.lastUsed <= kIdleFrames) return false;
    if (freeing) freeing(line.second.line);
    return true;
  });
}

}  // namespace engine::sdl
