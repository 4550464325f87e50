/*
 * Measures text in pixels with SDL_ttf fonts from the shared font cache, passing the question to
 * the fallback metrics when no font is available.
 */
#include "engine/sdl/TtfTextMetrics.h"

#include <SDL_ttf.h>

namespace engine::sdl {

float TtfTextMetrics::lineWidth(const std::string& font, float size, const std::string& utf8) {
  if (utf8.empty()) return 0;
  TTF_Font* f = fonts_->font(font, size);
  if (!f) return fallback_.lineWidth(font, size, utf8);
  int w = 0, h = 0;
  // Non-zero means SDL_ttf could not measure the text, so w is not used.
  if (TTF_SizeUTF8(f, utf8.c_str(), &w, &h) != 0) return fallback_.lineWidth(font, size, utf8);
  return static_cast<float>(w);
}

float TtfTextMetrics::lineHeight(const std::string& font, float size) {
  TTF_Font* f = fonts_->font(font, size);
  if (!f) return fallback_.lineHeight(font, size);
  return static_cast<float>(TTF_FontHeight(f));
}

}  // namespace engine::sdl
