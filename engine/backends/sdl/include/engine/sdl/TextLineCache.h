#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::sdl {

class FontCache;

// Lines of text rasterised into textures (white glyphs on transparent, tinted
// when drawn), so that a label whose text does not change costs a texture
// copy per frame instead of a rasterisation. A line unused for kIdleFrames
// frames is freed.
class TextLineCache {
 public:
  static constexpr uint64_t kIdleFrames = 120;

  struct Line {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
  };

  TextLineCache(SDL_Renderer* renderer, FontCache& fonts) : renderer_(renderer), fonts_(fonts) {}
  ~TextLineCache();
  TextLineCache(const TextLineCache&) = delete;
  TextLineCache& operator=(const TextLineCache&) = delete;

  // The texture of one line, rasterised on first use; null for empty text or
  // when the font cannot draw it.
  const Line* get(const std::string& font, float size, const std::string& text);
  // Ends a frame and frees the lines that have been idle too long.
  void endFrame();
  void clear();

  // Lines rasterised so far (a repeated draw of the same line adds nothing).
  uint64_t rasterisations() const { return rasterisations_; }
  size_t size() const { return lines_.size(); }

 private:
  struct Entry {
    Line line;
    uint64_t lastUsed = 0;
  };

  SDL_Renderer* renderer_;
  FontCache& fonts_;
  std::unordered_map<std::string, Entry> lines_;
  std::string key_;
  uint64_t frame_ = 0;
  uint64_t rasterisations_ = 0;
};

}  // namespace engine::sdl
