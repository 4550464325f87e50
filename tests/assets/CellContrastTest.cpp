// The perfume cells' state texts stay readable on the cell art: every text
// colour the lists write on "select_button.png", over each tint the lists
// give that plate, against every pixel of the plate where the text line sits.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Color.h"
#include "ui/Palette.h"

namespace {

const std::string kAssets = std::string(BROODY_SOURCE_DIR) + "/assets/";

double linear(double channel) {
  double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(double r, double g, double b) {
  return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

double contrast(double a, double b) {
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

double luminance(engine::Color3B c) {
  return luminance(c.r, c.g, c.b);
}

// A sprite's tint multiplies its picture's colours.
double tintedLuminance(const Uint8* px, engine::Color3B tint) {
  return luminance(px[0] * tint.r / 255.0, px[1] * tint.g / 255.0, px[2] * tint.b / 255.0);
}

TEST(CellContrastTest, StateTextsReadOnThePlateInEveryTint) {
  SDL_Surface* raw = IMG_Load((kAssets + "select_button.png").c_str());
  ASSERT_NE(raw, nullptr) << IMG_GetError();
  SDL_Surface* plate = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  ASSERT_NE(plate, nullptr);

  // The lists centre a 28-unit line on the plate; captions are written to
  // stay inside the plate's ring, 12 pixels in from each side.
  const int lineHeight = 28;
  const int ring = 12;
  const int top = (plate->h - lineHeight) / 2;

  struct Case {
    const char* where;
    engine::Color3B text;
    engine::Color3B tint;
  };
  const engine::Color3B untinted = Palette::kWhite;
  const Case cases[] = {
      {"develop list, can develop or level up", Palette::kAlert, untinted},
      {"develop list, cannot yet", Palette::kBlack, untinted},
      {"perfume selection, set", Palette::kBlack, untinted},
      {"perfume selection, in use", Palette::kBlack, Palette::kMarked},
      {"perfume selection, not developed", Palette::kBlack, Palette::kPressedTint},
  };
  for (const Case& c : cases) {
    // Reading contrast wants 4.5:1. Two pairs cannot get there on any plate:
    // pure red on white is 4.0:1 at best, and black on a plate tinted
    // (100, 100, 100) 3.5:1 at best (a white plate, tinted, is the tint);
    // there the plate must give that best.
    const double best = contrast(luminance(c.text), luminance(c.tint));
    const double wanted = std::min(4.5, best) - 0.005;
    double worst = 100;
    for (int y = top; y < top + lineHeight; ++y) {
      for (int x = ring; x < plate->w - ring; ++x) {
        const Uint8* px = static_cast<const Uint8*>(plate->pixels) + y * plate->pitch + x * 4;
        ASSERT_EQ(px[3], 255) << "the text line shows through the plate at " << x << "," << y;
        worst = std::min(worst, contrast(luminance(c.text), tintedLuminance(px, c.tint)));
      }
    }
    EXPECT_GE(worst, wanted) << c.where;
  }
  SDL_FreeSurface(plate);
}

}  // namespace
