#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "engine/sdl/Canvas.h"
#include "engine/sdl/Picture.h"

namespace engine::sdl {
namespace {

// A picture of w x h pixels given row by row (0xAARRGGBB).
Picture picture(int w, int h, const std::vector<uint32_t>& pixels) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      static_cast<uint32_t*>(s->pixels)[y * s->pitch / 4 + x] =
          pixels[static_cast<size_t>(y * w + x)];
  Picture p = Picture::fromSurface(s);
  SDL_FreeSurface(s);
  return p;
}

// One channel of `s` over `d` at coverage a, rounded to the nearest.
uint32_t over(uint32_t s, uint32_t d, uint32_t a) {
  return (s * a + d * (255 - a) + 127) / 255;
}

uint32_t at(const Canvas& c, int x, int y) {
  return c.pixels()[y * c.stride() + x] & 0xFFFFFFu;
}

// A row of stretches, each `count` columns of one alpha.
std::vector<uint32_t> stretches(const std::vector<std::pair<int, uint32_t>>& parts) {
  std::vector<uint32_t> row;
  for (auto [count, alpha] : parts)
    for (int i = 0; i < count; ++i) row.push_back(alpha << 24 | 0x336699u);
  return row;
}

// A row's runs: long opaque stretches to copy, the rest to blend, long
// clear ones left out, shorter stretches of either blended with what is
// around them.
TEST(CanvasTest, APictureRowKnowsItsVisibleColumnsAndItsRuns) {
  using Run = Picture::Run;
  struct Case {
    const char* name;
    std::vector<uint32_t> row;
    std::vector<Run> runs;
    bool opaque;
  };
  const Case cases[] = {
      {"narrow", {0, 0x80FF0000, 0xFFFF0000, 0xFFFF0000, 0x10000000, 0}, {{1, 5, false}}, false},
      {"narrow opaque", stretches({{6, 0xFF}}), {{0, 6, false}}, true},
      {"wide opaque", stretches({{100, 0xFF}}), {{0, 100, true}}, true},
      {"all clear", stretches({{40, 0}}), {}, false},
      // The opaque stretch begins ten columns into the first sixteen, and
      // is found from its first column.
      {"opaque among clear",
       stretches({{10, 0}, {6, 0x80}, {80, 0xFF}, {70, 0}, {10, 0x40}}),
       {{10, 16, false}, {16, 96, true}, {166, 176, false}},
       false},
      {"a clear gap",
       stretches({{20, 0x80}, {70, 0}, {20, 0x80}}),
       {{0, 20, false}, {90, 110, false}},
       false},
      {"a short clear gap", stretches({{20, 0x80}, {40, 0}, {20, 0x80}}), {{0, 80, false}}, false},
      {"a short opaque stretch",
       stretches({{20, 0x80}, {40, 0xFF}, {20, 0x80}}),
       {{0, 80, false}},
       false},
  };
  for (const Case& k : cases) {
    int w = static_cast<int>(k.row.size());
    Picture p = picture(w, 1, k.row);
    std::vector<Run> runs(p.rowRuns(0).begin(), p.rowRuns(0).end());
    ASSERT_EQ(runs.size(), k.runs.size()) << k.name;
    for (size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].from, k.runs[i].from) << k.name << " run " << i;
      EXPECT_EQ(runs[i].to, k.runs[i].to) << k.name << " run " << i;
      EXPECT_EQ(runs[i].opaque, k.runs[i].opaque) << k.name << " run " << i;
    }
    if (!runs.empty()) {
      EXPECT_EQ(p.rowSpans(0).visible.from, runs.front().from) << k.name;
      EXPECT_EQ(p.rowSpans(0).visible.to, runs.back().to) << k.name;
    }
    EXPECT_EQ(p.opaque(), k.opaque) << k.name;
  }
  EXPECT_TRUE(picture(1, 1, {0xFF123456}).opaque());
}

// Rows of clear, opaque and partly covered stretches of every length, cut
// out of the picture at an offset: copied straight, mirrored, doubled and
// tinted over a ground of every colour, each pixel is what the one-pixel
// formula makes of it, the skipped clear columns and the copied opaque ones
// alike.
TEST(CanvasTest, ACopyByRunsGivesEachPixelTheFormulasColour) {
  constexpr int kW = 600, kH = 8;
  uint32_t seed = 7;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return seed >> 8;
  };
  std::vector<uint32_t> pixels;
  for (int y = 0; y < kH; ++y) {
    std::vector<std::pair<int, uint32_t>> parts;
    for (int n = 0; n < kW;) {
      int count = 1 + static_cast<int>(next() % 120);
      uint32_t kind = next() % 3, a = kind == 0 ? 0 : kind == 1 ? 0xFF : next() % 256;
      parts.push_back({std::min(count, kW - n), a});
      n += count;
    }
    for (uint32_t c : stretches(parts)) pixels.push_back((c & 0xFF000000u) | (next() & 0xFFFFFFu));
  }
  Picture p = picture(kW, kH, pixels);
  struct Case {
    const char* name;
    int scale;
    bool mirror;
    Color4B tint;
  };
  const Canvas::Box source{13, 0, kW - 7, kH};
  const int sw = source.width();
  for (const Case& k : {Case{"straight", 1, false, {255, 255, 255, 255}},
                        Case{"mirrored", 1, true, {255, 255, 255, 255}},
                        Case{"doubled", 2, false, {255, 255, 255, 255}},
                        Case{"tinted", 1, false, {255, 255, 255, 200}},
                        Case{"mirrored tinted", 1, true, {255, 255, 255, 77}}}) {
    int tw = sw * k.scale;
    std::vector<uint32_t> ground;
    for (int i = 0; i < tw * kH; ++i) ground.push_back(0xFF000000u | (next() & 0xFFFFFFu));
    std::vector<uint32_t> frame = ground;
    Canvas c;
    c.borrow(frame.data(), tw, kH, tw);
    c.copy(p, source, {0, 0, tw, kH}, k.mirror, false, k.tint);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < tw; ++x) {
        int i = k.mirror ? sw - 1 - x : x / k.scale;
        uint32_t s = pixels[static_cast<size_t>(y * kW + source.x0 + i)], a = s >> 24;
        if (k.tint.a != 255) a = (a * k.tint.a + 127) / 255;
        uint32_t d = ground[static_cast<size_t>(y * tw + x)], expected = 0;
        for (int shift : {0, 8, 16})
          expected |= over(s >> shift & 0xFF, d >> shift & 0xFF, a) << shift;
        ASSERT_EQ(at(c, x, y), expected) << k.name << " column " << x << " row " << y;
      }
  }
}

// Every alpha from clear to opaque, over black and over white, in a row
// long enough for the four-at-a-time blend and its single-pixel tail: the
// same rounding everywhere, straight, scaled, mirrored and tinted alike.
TEST(CanvasTest, EveryPathBlendsEachAlphaWithTheSameRounding) {
  std::vector<uint32_t> row;
  for (uint32_t a = 0; a < 256; a += 5) row.push_back(a << 24 | 0xC08040u);
  int w = static_cast<int>(row.size());
  Picture p = picture(w, 1, row);
  for (uint32_t ground : {0x000000u, 0xFFFFFFu}) {
    struct Case {
      const char* name;
      int scale;
      bool mirror;
      Color4B tint;
    };
    for (const Case& k : {Case{"straight", 1, false, {255, 255, 255, 255}},
                          Case{"doubled", 2, false, {255, 255, 255, 255}},
                          Case{"mirrored", 1, true, {255, 255, 255, 255}},
                          Case{"tinted", 1, false, {255, 255, 255, 254}}}) {
      Canvas c;
      c.allocate(w * k.scale, 1);
      c.clear(ground);
      c.copy(p, {0, 0, w, 1}, {0, 0, w * k.scale, 1}, k.mirror, false, k.tint);
      for (int x = 0; x < w * k.scale; ++x) {
        int i = k.mirror ? w - 1 - x : x / k.scale;
        uint32_t a = row[static_cast<size_t>(i)] >> 24;
        if (k.tint.a != 255) a = (a * k.tint.a + 127) / 255;
        uint32_t g = ground & 0xFF;
        uint32_t expected = over(0xC0, g, a) << 16 | over(0x80, g, a) << 8 | over(0x40, g, a);
        ASSERT_EQ(at(c, x, 0), expected) << k.name << " column " << x << " alpha " << a;
      }
    }
  }
}

// Every alpha over grounds of every kind, in rows whose runs of eight and of
// four mix clear, partial and opaque pixels, and in runs wholly clear or
// wholly opaque: the many-at-a-time blend of this processor (SSE2, NEON or
// none) gives each pixel what the one-pixel formula gives it.
TEST(CanvasTest, TheManyAtATimeBlendMatchesTheFormulaForEveryAlphaAndGround) {
  constexpr int kW = 256, kH = 8;
  auto hash = [](uint32_t v) {
    v ^= v >> 16;
    v *= 0x7FEB352Du;
    v ^= v >> 15;
    v *= 0x846CA68Bu;
    return v ^ (v >> 16);
  };
  std::vector<uint32_t> pixels, ground;
  for (uint32_t y = 0; y < kH; ++y)
    for (uint32_t x = 0; x < kW; ++x) {
      uint32_t a = (x * 7 + y * 37) & 0xFF;
      if (y == kH - 1) a = x < 64 ? 0 : x < 128 ? 0xFF : x & 0xFF;
      pixels.push_back(a << 24 | (hash(y * kW + x) & 0xFFFFFFu));
      ground.push_back(0xFF000000u | (hash(~(y * kW + x)) & 0xFFFFFFu));
    }
  Picture p = picture(kW, kH, pixels);
  std::vector<uint32_t> frame = ground;
  Canvas c;
  c.borrow(frame.data(), kW, kH, kW);
  c.copy(p, {0, 0, kW, kH}, {0, 0, kW, kH}, false, false, {255, 255, 255, 255});
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      size_t i = static_cast<size_t>(y * kW + x);
      uint32_t s = pixels[i], d = ground[i], a = s >> 24, expected = 0;
      for (int shift : {0, 8, 16})
        expected |= over(s >> shift & 0xFF, d >> shift & 0xFF, a) << shift;
      ASSERT_EQ(at(c, x, y), expected) << "column " << x << " row " << y << " alpha " << a;
    }
}

// A translucent colour filled over a row longer than the fill's runs (and
// no multiple of them or of four) mixes every pixel by the formula, every
// alpha, the row's ends untouched.
TEST(CanvasTest, ATranslucentFillMixesEachPixelByTheFormula) {
  constexpr int kW = 203;
  std::vector<uint32_t> ground;
  for (uint32_t x = 0; x < kW; ++x) ground.push_back(0xFF000000u | (x * 0x010305u & 0xFFFFFFu));
  for (uint8_t a = 1; a < 255; a += 3) {
    std::vector<uint32_t> frame = ground;
    Canvas c;
    c.borrow(frame.data(), kW, 1, kW);
    c.fillRect({1, 0, kW - 1, 1}, {200, 100, 50, a});
    for (int x = 0; x < kW; ++x) {
      uint32_t d = ground[static_cast<size_t>(x)], expected = d & 0xFFFFFFu;
      if (x > 0 && x < kW - 1)
        expected = over(200, d >> 16 & 0xFF, a) << 16 | over(100, d >> 8 & 0xFF, a) << 8 |
                   over(50, d & 0xFF, a);
      ASSERT_EQ(at(c, x, 0), expected) << "column " << x << " alpha " << int(a);
    }
  }
}

TEST(CanvasTest, ACopyStaysInsideTheClipAndThePicturesPart) {
  // A 4 x 1 sheet of four colours; its middle two drawn at 3x over 6 pixels
  // of a clip that leaves out the first.
  Picture p = picture(4, 1, {0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004});
  Canvas c;
  c.allocate(8, 1);
  c.clear(0);
  c.setClip({1, 0, 8, 1});
  c.copy(p, {1, 0, 3, 1}, {0, 0, 6, 1}, false, false, {255, 255, 255, 255});
  std::vector<uint32_t> shown;
  for (int x = 0; x < 8; ++x) shown.push_back(at(c, x, 0));
  EXPECT_EQ(shown, (std::vector<uint32_t>{0, 2, 2, 3, 3, 3, 0, 0}));
}

// The two triangles of a half-opaque quad at any slant meet exactly: no
// pixel blended twice, none left out, and a picture under the identity map
// lands pixel for pixel where a copy puts it.
TEST(CanvasTest, TrianglesSharingAnEdgeFillEachPixelOnce) {
  const Color4B half{255, 255, 255, 128};
  for (float slant : {0.0f, 0.3f, 1.0f, 2.7f}) {
    Canvas c;
    c.allocate(40, 40);
    c.clear(0);
    Vec2 a(5, 5), b(30 + slant, 8), d(8 + slant, 33), e(33, 35 - slant);
    c.fillTriangle({a, b, d}, half);
    c.fillTriangle({b, e, d}, half);
    std::set<uint32_t> seen;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x) seen.insert(at(c, x, y));
    EXPECT_EQ(seen, (std::set<uint32_t>{0, 0x808080})) << "slant " << slant;
  }
  Picture p =
      picture(3, 2, {0xFF000001, 0xFF000002, 0x80000003, 0xFF000004, 0x00000005, 0xFF000006});
  Canvas straight, mapped;
  for (Canvas* c : {&straight, &mapped}) {
    c->allocate(6, 4);
    c->clear(0x101010);
  }
  straight.copy(p, {0, 0, 3, 2}, {2, 1, 5, 3}, false, false, {255, 255, 255, 255});
  std::array<Vec2, 4> corner{Vec2(2, 3), Vec2(5, 3), Vec2(2, 1), Vec2(5, 1)};
  std::array<Vec2, 4> point{Vec2(0, 2), Vec2(3, 2), Vec2(0, 0), Vec2(3, 0)};
  mapped.drawTriangle(p, {corner[0], corner[1], corner[2]}, {point[0], point[1], point[2]},
                      {0, 0, 3, 2}, {255, 255, 255, 255});
  mapped.drawTriangle(p, {corner[1], corner[3], corner[2]}, {point[1], point[3], point[2]},
                      {0, 0, 3, 2}, {255, 255, 255, 255});
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(at(mapped, x, y), at(straight, x, y)) << x << "," << y;
}

}  // namespace
}  // namespace engine::sdl
