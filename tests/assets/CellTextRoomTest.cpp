// The perfume detail writes a requirement's owned count ("have:123", size 24)
// with its top 62 units below the middle of "pic_button_m.png", which is 194
// high: in the game's font the line's letters reach down to 4 units above the
// card's bottom edge. The card keeps that band plain at every density, so no
// outline or inner ring runs through or against the letters.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

const std::string kAssets = std::string(BROODY_SOURCE_DIR) + "/assets/";

TEST(CellTextRoomTest, TheOwnedCountsLineLiesOnPlainCard) {
  struct Case {
    const char* density;
    int scale;
  };
  for (const Case& c : {Case{"", 1}, Case{"2x/", 2}, Case{"3x/", 3}}) {
    SDL_Surface* raw = IMG_Load((kAssets + c.density + "pic_button_m.png").c_str());
    ASSERT_NE(raw, nullptr) << IMG_GetError();
    SDL_Surface* cell = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    ASSERT_NE(cell, nullptr);
    ASSERT_EQ(cell->h, 194 * c.scale);
    // The line's box runs from 35 to 0 units above the bottom edge; its
    // letters stop 4 units above it, and the widest count is 90 units wide
    // around the middle.
    const int top = cell->h - 35 * c.scale, bottom = cell->h - 4 * c.scale;
    const int left = cell->w / 2 - 45 * c.scale, right = cell->w / 2 + 45 * c.scale;
    const Uint8* plain =
        static_cast<const Uint8*>(cell->pixels) + (top - c.scale) * cell->pitch + (cell->w / 2) * 4;
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) {
        const Uint8* px = static_cast<const Uint8*>(cell->pixels) + y * cell->pitch + x * 4;
        int off = std::abs(px[0] - plain[0]) + std::abs(px[1] - plain[1]) +
                  std::abs(px[2] - plain[2]) + std::abs(px[3] - plain[3]);
        ASSERT_LE(off, 12) << c.density << "pic_button_m.png at " << x << "," << y;
      }
    }
    SDL_FreeSurface(cell);
  }
}

}  // namespace
