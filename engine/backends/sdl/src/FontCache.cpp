/*
 * Opens SDL_ttf fonts by name and keeps one face per font file, resized to whichever pixel size
 * was asked for last. A name is resolved to a file once and remembered, so names that fall back to
 * the same file share its face. The cache owns the faces: a pointer handed out earlier changes
 * size with a later request for that file.
 */
#include "engine/sdl/FontCache.h"

#include <SDL_ttf.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/Log.h"
#include "engine/SystemFont.h"

namespace engine::sdl {

namespace {
constexpr const char* kDefaultFont = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

bool isFontFile(const std::filesystem::path& p) {
  std::string ext = p.extension().string();
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // With an error code, a path that cannot be examined gives false instead of throwing.
  std::error_code ec;
  return (ext == ".ttf" || ext == ".ttc" || ext == ".otf") &&
         std::filesystem::is_regular_file(p, ec);
}
}  // namespace

FontCache::FontCache() {
  ready_ = TTF_Init() == 0;
  if (!ready_) logLine(std::string("FontCache: TTF_Init failed: ") + TTF_GetError());
}

FontCache::~FontCache() {
  // Faces are closed while SDL_ttf is still up, so before TTF_Quit.
  for (auto& [file, face] : faces_)
    if (face.font) TTF_CloseFont(face.font);
  if (ready_) TTF_Quit();
}

std::string FontCache::resolve(const std::string& fontName) {
  std::filesystem::path p(fontName);
  if (fontName != kSystemFont && p.is_absolute() && isFontFile(p)) return fontName;
  const char* override = std::getenv("BROODY_FONT");
  if (override && *override) return override;
  return kDefaultFont;
}

int FontCache::pixelSize(float size) {
  long px = std::lround(size);
  // A size of 0.4 rounds to 0 and is raised to 1.
  return px < 1 ? 1 : static_cast<int>(px);
}

const std::string& FontCache::fileFor(const std::string& fontName) {
  auto it = files_.find(fontName);
  if (it == files_.end()) it = files_.emplace(fontName, resolve(fontName)).first;
  return it->second;
}

TTF_Font* FontCache::font(const std::string& fontName, float size) {
  if (!ready_) return nullptr;
  const std::string& file = fileFor(fontName);
  const int pixels = pixelSize(size);
  auto it = faces_.find(file);
  if (it == faces_.end()) {
    ++opens_;
    Face face{TTF_OpenFontIndex(file.c_str(), pixels, 0), pixels};
    if (!face.font) logLine("FontCache: cannot open font " + file + ": " + TTF_GetError());
    // A failed open is stored too, as a null font, so the file is not tried and logged again on
    // every request.
    it = faces_.emplace(file, face).first;
  }
  Face& face = it->second;
  if (face.font && face.pixels != pixels) {
    if (TTF_SetFontSize(face.font, pixels) != 0) {
      logLine("FontCache: cannot size " + file + " at " + std::to_string(pixels) +
              " px: " + TTF_GetError());
      return nullptr;
    }
    face.pixels = pixels;
  }
  return face.font;
}

}  // namespace engine::sdl
