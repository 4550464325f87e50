// A decoded picture holds the same 0xAARRGGBB pixels whatever layout the
// file decoded to: packed with or without alpha, a palette, a colour key.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/sdl/Picture.h"

namespace engine::sdl {
namespace {

// Two rows of three: red, half-covered green, clear; blue, white, black.
const std::vector<uint32_t> kPixels = {0xFFFF0000, 0x8000FF00, 0x00000000,
                                       0xFF0000FF, 0xFFFFFFFF, 0xFF000000};

std::vector<uint32_t> pixelsOf(const Picture& p) {
  std::vector<uint32_t> out;
  for (int y = 0; y < p.height(); ++y) out.insert(out.end(), p.row(y), p.row(y) + p.width());
  return out;
}

// kPixels in `format`, by SDL's own conversion.
SDL_Surface* surfaceIn(Uint32 format) {
  SDL_Surface* argb = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x)
      static_cast<uint32_t*>(argb->pixels)[y * argb->pitch / 4 + x] = kPixels[y * 3 + x];
  SDL_Surface* s = SDL_ConvertSurfaceFormat(argb, format, 0);
  SDL_FreeSurface(argb);
  return s;
}

TEST(PictureTest, PackedLayoutsGiveTheSamePixels) {
  for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888,
                        SDL_PIXELFORMAT_RGBA8888, SDL_PIXELFORMAT_BGRA8888}) {
    SCOPED_TRACE(SDL_GetPixelFormatName(format));
    SDL_Surface* s = surfaceIn(format);
    Picture p = Picture::fromSurface(s);
    SDL_FreeSurface(s);
    EXPECT_EQ(pixelsOf(p), kPixels);
    EXPECT_EQ(p.rowSpans(0).visible.to, 2);
  }
  // Without alpha every pixel is opaque.
  SDL_Surface* rgb = surfaceIn(SDL_PIXELFORMAT_RGB24);
  Picture p = Picture::fromSurface(rgb);
  SDL_FreeSurface(rgb);
  std::vector<uint32_t> opaque = {0xFFFF0000, 0xFF00FF00, 0xFF000000,
                                  0xFF0000FF, 0xFFFFFFFF, 0xFF000000};
  EXPECT_EQ(pixelsOf(p), opaque);
  EXPECT_TRUE(p.opaque());
}

// A palette with a colour key: the keyed entry is clear, the rest opaque.
TEST(PictureTest, APaletteAndItsColourKeyBecomeCoverage) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 8, SDL_PIXELFORMAT_INDEX8);
  SDL_Color colours[2] = {{255, 0, 0, 255}, {0, 0, 255, 255}};
  SDL_SetPaletteColors(s->format->palette, colours, 0, 2);
  static_cast<Uint8*>(s->pixels)[0] = 0;
  static_cast<Uint8*>(s->pixels)[1] = 1;
  SDL_SetColorKey(s, SDL_TRUE, 1);
  Picture p = Picture::fromSurface(s);
  SDL_FreeSurface(s);
  ASSERT_EQ(p.width(), 2);
  EXPECT_EQ(p.row(0)[0], 0xFFFF0000u);
  EXPECT_EQ(p.row(0)[1] >> 24, 0u);
}

// A point between four pixels mixes their colours weighted by coverage:
// for pixels of every alpha and weights from nothing to all, the result is
// the sum of each pixel's premultiplied channels times its share, rounded.
TEST(PictureTest, APointBetweenFourPixelsMixesTheirPremultipliedColours) {
  std::vector<uint32_t> pixels;
  uint32_t v = 12345;
  for (int i = 0; i < 64; ++i) {
    v = v * 1103515245u + 12345u;
    pixels.push_back(i % 8 == 0 ? 0 : i % 8 == 1 ? (v | 0xFF000000u) : v);
  }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < 8; ++y)
    std::memcpy(static_cast<Uint8*>(s->pixels) + y * s->pitch, pixels.data() + y * 8, 32);
  Picture p = Picture::fromSurface(s);
  SDL_FreeSurface(s);
  auto premultiplied = [](uint32_t c, int shift) {
    uint32_t a = c >> 24, x = (c >> shift & 0xFF);
    return shift == 24 ? a : (x * a + 127) / 255;
  };
  for (int x0 = 0; x0 < 7; ++x0)
    for (uint32_t wx : {0u, 1u, 77u, 128u, 255u, 256u})
      for (uint32_t wy : {0u, 3u, 200u, 256u}) {
        int y0 = (x0 * 3) % 7;
        const uint32_t px[4] = {pixels[y0 * 8 + x0], pixels[y0 * 8 + x0 + 1],
                                pixels[(y0 + 1) * 8 + x0], pixels[(y0 + 1) * 8 + x0 + 1]};
        const uint32_t w[4] = {(256 - wx) * (256 - wy), wx * (256 - wy), (256 - wx) * wy, wx * wy};
        uint32_t expected = 0;
        for (int shift : {0, 8, 16, 24}) {
          uint32_t sum = 0;
          for (int i = 0; i < 4; ++i) sum += w[i] * premultiplied(px[i], shift);
          expected |= (sum + 32768) >> 16 << shift;
        }
        ASSERT_EQ(p.blended(x0, x0 + 1, wx, y0, y0 + 1, wy), expected)
            << "x " << x0 << " wx " << wx << " wy " << wy;
      }
}

}  // namespace
}  // namespace engine::sdl
