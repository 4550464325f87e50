// The vector form of a smooth copy's row gives every pixel the plain form
// gives it, laid over the canvas or sampled: stretched and shrunk,
// mirrored, at the edges of the part drawn, over odd and even counts,
// tinted or not, for pixels of every alpha.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/sdl/Picture.h"
#include "engine/sdl/SmoothRow.h"

namespace engine::sdl {
namespace {

uint32_t hash(uint32_t v) {
  v ^= v >> 16;
  v *= 0x7FEB352Du;
  v ^= v >> 15;
  v *= 0x846CA68Bu;
  return v ^ (v >> 16);
}

// A picture of w x 4 pixels of every kind: a clear margin on both sides,
// runs of opaque pixels and of clear ones, and every alpha from 0 to 255
// among them.
Picture testPicture(int w) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, 4, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t h = hash(static_cast<uint32_t>(y * w + x + 1));
      uint32_t a = h >> 24;
      if (h % 5 == 0 || (x + y) / 6 % 3 == 0) a = 0xFF;
      if (h % 7 == 0 || (x + y) / 6 % 3 == 1) a = 0;
      if (x < w / 8 || x >= w - w / 8) a = 0;
      static_cast<uint32_t*>(s->pixels)[y * s->pitch / 4 + x] = a << 24 | (h & 0xFFFFFFu);
    }
  Picture p = Picture::fromSurface(s);
  SDL_FreeSurface(s);
  return p;
}

TEST(SmoothRowTest, TheVectorFormMatchesThePlainFormPixelForPixel) {
  struct Case {
    const char* name;
    int width;  // of the picture
    float s0;   // the source columns drawn, backwards when mirrored
    float s1;
    int lo;  // the part of the picture drawn (its columns)
    int hi;
    int target;  // pixels of the target row
  };
  const Case cases[] = {
      {"doubled", 64, 0, 64, 0, 64, 128},
      {"stretched odd", 37, 0, 37, 0, 37, 101},
      {"shrunk", 97, 0, 97, 0, 97, 41},
      {"shrunk a lot", 200, 0, 200, 0, 200, 7},
      {"mirrored", 64, 64, 0, 0, 64, 83},
      {"mirrored shrunk", 91, 91, 0, 0, 91, 50},
      {"part of a sheet", 96, 17.25f, 70.5f, 17, 71, 77},
      {"part mirrored", 96, 70.5f, 17.25f, 17, 71, 63},
      {"one column", 1, 0, 1, 0, 1, 5},
      {"two columns", 2, 0, 2, 0, 2, 9},
      {"past the edges", 40, -3.5f, 44.25f, 0, 40, 57},
      {"one target pixel", 40, 0, 40, 0, 40, 1},
  };
  const Color4B tints[] = {
      {255, 255, 255, 255}, {255, 255, 255, 128}, {200, 90, 30, 255}, {17, 255, 128, 3}};
  // Row pairs: two rows, one row twice, and the weights at both ends.
  struct Rows {
    int y0;
    int y1;
    uint32_t wy;
  };
  const Rows rows[] = {{0, 1, 0}, {0, 1, 77}, {1, 2, 128}, {2, 3, 256}, {3, 3, 0}, {1, 2, 255}};
  SmoothRow row;
  for (const Case& k : cases) {
    Picture p = testPicture(k.width);
    row.setColumns(0, k.target, 0, k.target, k.s0, k.s1, k.lo, k.hi);
    for (const Rows& r : rows) {
      const Picture::Row &a = p.rowSpans(r.y0), &b = p.rowSpans(r.y1);
      int from = std::min(a.visible.from, b.visible.from);
      int to = std::max(a.visible.to, b.visible.to);
      for (const Color4B& tint : tints) {
        std::vector<uint32_t> ground;
        for (int x = 0; x < k.target; ++x)
          ground.push_back(0xFF000000u | (hash(static_cast<uint32_t>(~x)) & 0xFFFFFFu));
        std::vector<uint32_t> plain = ground, vector = ground;
        row.drawPlain(plain.data(), from, to, p.premultipliedRow(r.y0), p.premultipliedRow(r.y1),
                      r.wy, tint);
        row.draw(vector.data(), from, to, p.premultipliedRow(r.y0), p.premultipliedRow(r.y1), r.wy,
                 tint);
        for (int x = 0; x < k.target; ++x)
          ASSERT_EQ(vector[static_cast<size_t>(x)], plain[static_cast<size_t>(x)])
              << k.name << ", rows " << r.y0 << "," << r.y1 << " by " << r.wy << ", tint "
              << int(tint.r) << "," << int(tint.g) << "," << int(tint.b) << "," << int(tint.a)
              << ", pixel " << x;
        EXPECT_NE(plain, ground) << k.name << ": the case draws something";
        // Sampled, the colours themselves: the vector form's and the plain
        // form's alike, and what laying them over black and over white
        // tells (the colour, and the white its coverage lets through).
        std::vector<uint32_t> sampled(ground.size()), sampledPlain(ground.size());
        std::vector<uint32_t> black(ground.size(), 0xFF000000u), white(ground.size(), ~0u);
        row.sample(sampled.data(), from, to, p.premultipliedRow(r.y0), p.premultipliedRow(r.y1),
                   r.wy, tint);
        row.samplePlain(sampledPlain.data(), from, to, p.premultipliedRow(r.y0),
                        p.premultipliedRow(r.y1), r.wy, tint);
        for (std::vector<uint32_t>* over : {&black, &white})
          row.drawPlain(over->data(), from, to, p.premultipliedRow(r.y0), p.premultipliedRow(r.y1),
                        r.wy, tint);
        for (size_t x = 0; x < sampled.size(); ++x) {
          uint32_t alpha = 255 - ((white[x] & 0xFFu) - (black[x] & 0xFFu));
          ASSERT_EQ(sampled[x], sampledPlain[x]) << k.name << ", sampled pixel " << x;
          ASSERT_EQ(sampled[x], alpha << 24 | (black[x] & 0xFFFFFFu))
              << k.name << ", sampled pixel " << x;
        }
      }
    }
  }
}

}  // namespace
}  // namespace engine::sdl
