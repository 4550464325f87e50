#pragma once

#include <map>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace engine::sdl {

// The open font faces, one per file, each set to the pixel size it is asked
// for: opening the font collection takes a few milliseconds and megabytes of
// FreeType and HarfBuzz tables each time, while a change of size costs only
// the glyphs cached at the old one. Every label draws with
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
  // The face for a font name, set to a size until the next call; null
  // (logged once per file) when the file cannot be opened.
  TTF_Font* font(const std::string& fontName, float size);
  // How many times a font file was opened.
  int opens() const { return opens_; }
  // The resolved file of a font name, remembered after the first call.
  const std::string& fileFor(const std::string& fontName);

 private:
  bool ready_ = false;
  std::map<std::string, std::string> files_;
  struct Face {
    TTF_Font* font = nullptr;
    int pixels = 0;
  };
  // By file; a file that cannot be opened keeps a null face.
  std::map<std::string, Face> faces_;
  int opens_ = 0;
};

}  // namespace engine::sdl
