/*
 * Draws all screenshots of one folder onto a single index sheet, one cell per screen with a
 * picture for each device frame. write gathers the screen names from the frame folders, works out
 * the grid and has drawCell fill the cells one by one. Cells share one width, the sum of the
 * frames' thumbnail widths and gaps, so a picture's place in its cell tells its frame.
 */
#include "ScreenSheet.h"

#include <SDL_image.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <set>

namespace {

constexpr int kMargin = 24;
constexpr int kGap = 8;          // between the pictures of one cell
constexpr int kCellGap = 32;     // between cells
constexpr int kNameHeight = 34;  // the name line over a cell's pictures
constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

Surface blank(int w, int h) {
  return Surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kFormat));
}

void fill(SDL_Surface* s, int x, int y, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
  SDL_Rect rect{x, y, w, h};
  SDL_FillRect(s, &rect, SDL_MapRGB(s->format, r, g, b));
}

void text(SDL_Surface* sheet, TTF_Font* font, const std::string& s, int x, int y) {
  SDL_Surface* t = TTF_RenderUTF8_Blended(font, s.c_str(), SDL_Color{40, 40, 40, 255});
  if (!t) return;
  SDL_Rect dst{x, y, t->w, t->h};
  SDL_BlitSurface(t, nullptr, sheet, &dst);
  SDL_FreeSurface(t);
}

}  // namespace

ScreenSheet::ScreenSheet(std::vector<Frame> frames, int thumbHeight)
    : frames_(std::move(frames)), thumbHeight_(thumbHeight) {}

bool ScreenSheet::parseFrame(const std::string& text, Frame& out) {
  size_t x = text.find('x');
  if (x == std::string::npos) return false;
  const char* begin = text.data();
  const char* end = begin + text.size();
  auto [wEnd, wErr] = std::from_chars(begin, begin + x, out.width);
  auto [hEnd, hErr] = std::from_chars(begin + x + 1, end, out.height);
  // Both numbers have to use up their whole part of the text: "640x960x2" fails because the second
  // number stops at the next x. On failure out may already hold a new width or height.
  if (wErr != std::errc() || hErr != std::errc() || wEnd != begin + x || hEnd != end) return false;
  out.name = text;
  // Zero is refused here because thumbWidth divides by the height.
  return out.width > 0 && out.height > 0;
}

int ScreenSheet::cellWidth() const {
  // Starting at minus one gap cancels the gap added after the last picture: widths of 100 and 120
  // give -8 + 108 + 128 = 228.
  int w = -kGap;
  for (const Frame& f : frames_) w += thumbWidth(f) + kGap;
  return w;
}

bool ScreenSheet::drawCell(SDL_Surface* sheet, TTF_Font* font, const std::filesystem::path& dir,
                           const std::string& screen, int x, int y, std::string& error) const {
  // A long name is cut at the cell's edge rather than run into the next.
  SDL_Rect nameBox{x, y, cellWidth(), kNameHeight};
  SDL_SetClipRect(sheet, &nameBox);
  text(sheet, font, screen, x, y);
  // The clip has to be lifted again, or the pictures below the name line would be cut away.
  SDL_SetClipRect(sheet, nullptr);
  y += kNameHeight;
  for (const Frame& f : frames_) {
    int w = thumbWidth(f);
    // A one-pixel rim keeps dark screens apart from each other.
    fill(sheet, x - 1, y - 1, w + 2, thumbHeight_ + 2, 120, 120, 120);
    std::filesystem::path file = dir / f.name / (screen + ".png");
    std::error_code ec;
    // A missing screenshot is no error. The grey box takes the same width, so the pictures after
    // it stay under their own frame's place.
    if (!std::filesystem::exists(file, ec)) {
      fill(sheet, x, y, w, thumbHeight_, 200, 200, 200);
      x += w + kGap;
      continue;
    }
    Surface loaded(IMG_Load(file.c_str()));
    if (!loaded) {
      error = "cannot read " + file.string() + ": " + IMG_GetError();
      return false;
    }
    // SDL's soft stretch wants source and target in the same pixel format, and a loaded PNG may
    // have another, so the picture is converted to the thumbnail's format first.
    Surface picture(SDL_ConvertSurfaceFormat(loaded.get(), kFormat, 0));
    Surface thumb = blank(w, thumbHeight_);
    if (!picture || !thumb || SDL_SoftStretchLinear(picture.get(), nullptr, thumb.get(), nullptr)) {
      error = "cannot scale " + file.string() + ": " + SDL_GetError();
      return false;
    }
    // Without blending, the thumbnail's pixels replace the grey rim's fill even where the
    // screenshot has transparency.
    SDL_SetSurfaceBlendMode(thumb.get(), SDL_BLENDMODE_NONE);
    SDL_Rect dst{x, y, w, thumbHeight_};
    SDL_BlitSurface(thumb.get(), nullptr, sheet, &dst);
    x += w + kGap;
  }
  return true;
}

bool ScreenSheet::write(const std::filesystem::path& dir, const std::filesystem::path& out,
                        const std::string& fontFile, std::string& error) const {
  // Every screen that any frame has, in name order (the scripts number them).
  std::set<std::string> screens;
  for (const Frame& f : frames_) {
    std::error_code ec;
    // With the error code given, a folder that cannot be opened yields an empty range instead of
    // throwing, so that frame just adds no names.
    for (const auto& entry : std::filesystem::directory_iterator(dir / f.name, ec))
      if (entry.path().extension() == ".png") screens.insert(entry.path().stem().string());
  }
  if (screens.empty()) {
    error = "no screenshots under " + dir.string();
    return false;
  }

  int cellW = cellWidth();
  int cellH = kNameHeight + thumbHeight_;
  // About as many columns as rows make a sheet that fits a screen.
  int n = static_cast<int>(screens.size());
  // Setting columns * cellW equal to rows * cellH, with rows = n / columns, gives columns as the
  // root of n * cellH / cellW. For 24 screens in cells of 500 by 334 the root is about 4.004, so 4
  // columns and 6 rows, 2000 by 2004 before gaps.
  int columns = std::max(1, static_cast<int>(std::lround(std::sqrt(n * double(cellH) / cellW))));
  // Rounds up, so a last row that is only partly filled still gets its space.
  int rows = (n + columns - 1) / columns;
  int width = 2 * kMargin + columns * cellW + (columns - 1) * kCellGap;
  // The extra name height makes room for the legend line above the grid.
  int height = 2 * kMargin + kNameHeight + rows * cellH + (rows - 1) * kCellGap;

  TTF_Font* font = TTF_OpenFont(fontFile.c_str(), 22);
  if (!font) {
    error = "cannot open the font " + fontFile + ": " + TTF_GetError();
    return false;
  }
  Surface sheet = blank(width, height);
  bool ok = sheet != nullptr;
  if (ok) {
    fill(sheet.get(), 0, 0, width, height, 250, 250, 246);
    std::string legend = dir.filename().string() + ":";
    for (const Frame& f : frames_) legend += "  " + f.name;
    text(sheet.get(), font, legend, kMargin, kMargin - 8);
    int i = 0;
    for (const std::string& screen : screens) {
      int x = kMargin + (i % columns) * (cellW + kCellGap);
      int y = kMargin + kNameHeight + (i / columns) * (cellH + kCellGap);
      // The first failing cell ends the loop with its reason in error. Leaving by break rather
      // than return lets the font be closed below.
      if (!(ok = drawCell(sheet.get(), font, dir, screen, x, y, error))) break;
      ++i;
    }
  }
  if (ok && IMG_SavePNG(sheet.get(), out.c_str()) != 0) {
    error = "cannot write " + out.string() + ": " + IMG_GetError();
    ok = false;
  }
  TTF_CloseFont(font);
  return ok;
}
