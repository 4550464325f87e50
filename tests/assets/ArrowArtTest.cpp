// The tutorial arrow lies on what it points at (the coin total, a header, a
// caption), so no pixel of it may hide a letter: at every density, a black
// stroke under any of its pixels still stands out from a white ground under
// the same pixel.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

const std::string kAssets = std::string(BROODY_SOURCE_DIR) + "/assets/";

double linear(double channel) {
  double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The luminance of a picture's pixel laid over a grey ground.
double over(const Uint8* px, double ground) {
  double a = px[3] / 255.0;
  auto mix = [&](Uint8 c) { return linear(c * a + ground * (1 - a)); };
  return 0.2126 * mix(px[0]) + 0.7152 * mix(px[1]) + 0.0722 * mix(px[2]);
}

TEST(ArrowArtTest, ALetterUnderAnyPixelOfTheArrowStillShows) {
  for (const char* density : {"", "2x/", "3x/"}) {
    SDL_Surface* raw = IMG_Load((kAssets + density + "arrow.png").c_str());
    ASSERT_NE(raw, nullptr) << IMG_GetError();
    SDL_Surface* arrow = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    ASSERT_NE(arrow, nullptr);
    // 2:1 between a letter and its ground keeps the letter's shape readable
    // where the rim crosses it; an opaque rim gives 1:1 and hides it.
    double worst = 100;
    int worstX = 0, worstY = 0;
    for (int y = 0; y < arrow->h; ++y) {
      for (int x = 0; x < arrow->w; ++x) {
        const Uint8* px = static_cast<const Uint8*>(arrow->pixels) + y * arrow->pitch + x * 4;
        double ratio = (over(px, 255) + 0.05) / (over(px, 0) + 0.05);
        if (ratio < worst) {
          worst = ratio;
          worstX = x;
          worstY = y;
        }
      }
    }
    EXPECT_GE(worst, 2.0) << density << "arrow.png at " << worstX << "," << worstY;
    SDL_FreeSurface(arrow);
  }
}

}  // namespace
