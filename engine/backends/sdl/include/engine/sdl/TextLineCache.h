#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "engine/sdl/Picture.h"

namespace engine::sdl {

class FontCache;

// Lines of text rasterised into pictures (white glyphs on transparent, tinted
// when drawn), so that a label whose text does not change costs a tinted
// copy per frame instead of a rasterisation. A line unused for kIdleFrames
// frames is freed.
class TextLineCache {
 public:
  static constexpr uint64_t kIdleFrames = 120;

  explicit TextLineCache(FontCache& fonts) : fonts_(fonts) {}
  TextLineCache(const TextLineCache&) = delete;
  TextLineCache& operator=(const TextLineCache&) = delete;

  // The picture of one line, rasterised on first use; null for empty text or
  // when the font cannot draw it.
  const Picture* get(const std::string& font, float size, const std::string& text);
  // Ends a frame and frees the lines that have been idle too long, telling
  // `freeing` of each picture before it goes.
  void endFrame(const std::function<void(const Picture&)>& freeing = {});

  // Lines rasterised so far (a repeated draw of the same line adds nothing).
  uint64_t rasterisations() const { return rasterisations_; }
  size_t size() const { return lines_.size(); }

 private:
  struct Entry {
    Picture line;
    uint64_t lastUsed = 0;
  };

  FontCache& fonts_;
  std::unordered_map<std::string, Entry> lines_;
  std::string key_;
  uint64_t frame_ = 0;
  uint64_t rasterisations_ = 0;
};

}  // namespace engine::sdl
