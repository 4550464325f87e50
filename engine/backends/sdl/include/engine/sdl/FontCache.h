#pragma once

#include <map>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace engine::sdl {

// The open font faces, one per file and pixel size. Every label draws with
// one font that has Latin and Japanese glyphs (Noto Sans CJK, face 0); the
// BROODY_FONT environment variable names another file. The game's system
// font path and any name that is not a font file on this machine map to it,
// so a label measures and draws the same everywhere.
//
// Needs only TTF_Init, never a window: unit tests measure real text with it.
class FontCache {
 public:
  FontCache();
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // The file a font name draws with.
  static std::string resolve(const std::string& fontName);
  // Sizes are whole pixels: a size rounds to the nearest, at least 1.
  static int pixelSize(float size);
  // The face for a font name at a size; null (logged once per file) when the
  // file cannot be opened.
  TTF_Font* font(const std::string& fontName, float size);
  // The resolved file of a font name, remembered after the first call.
  const std::string& fileFor(const std::string& fontName);

 private:
  bool ready_ = false;
  std::map<std::string, std::string> files_;
  std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
  std::map<std::string, bool> failed_;
};

}  // namespace engine::sdl
