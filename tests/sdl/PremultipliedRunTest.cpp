// The many-at-a-time lay of premultiplied colours (SSE2, NEON or none)
// gives each canvas pixel what the one-pixel lay gives it.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "PremultipliedRun.h"

namespace engine::sdl {
namespace {

// Every alpha, with colours up to it, over grounds of every colour, in rows
// whose runs of eight and of four are clear, opaque or mixed, and whose
// lengths leave every tail: laid by the run and by the one-pixel form.
TEST(PremultipliedRunTest, EachPixelComesOutAsTheOnePixelLayMakesIt) {
  uint32_t seed = 3;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return seed >> 8;
  };
  for (int n : {1, 3, 4, 7, 8, 9, 15, 16, 17, 64, 203, 1024}) {
    std::vector<uint32_t> colours, ground;
    for (int i = 0; i < n; ++i) {
      // Runs of eight alike now and then, all clear or all opaque; every
      // alpha among the rest of the longest row.
      auto u = static_cast<uint32_t>(i);
      uint32_t a = u / 8 % 4 == 1 ? 0 : u / 8 % 4 == 2 ? 0xFF : (u * 7 + u / 256) & 0xFF;
      auto upTo = [&](uint32_t limit) { return limit == 0 ? 0 : next() % (limit + 1); };
      colours.push_back(a << 24 | upTo(a) << 16 | upTo(a) << 8 | upTo(a));
      ground.push_back(0xFF000000u | (next() & 0xFFFFFFu));
    }
    std::vector<uint32_t> byRun = ground, byPixel = ground;
    for (int i = premultipliedRun(byRun.data(), colours.data(), n); i < n; ++i)
      putPremultiplied(byRun[static_cast<size_t>(i)], colours[static_cast<size_t>(i)]);
    for (int i = 0; i < n; ++i)
      putPremultiplied(byPixel[static_cast<size_t>(i)], colours[static_cast<size_t>(i)]);
    for (int i = 0; i < n; ++i)
      ASSERT_EQ(byRun[static_cast<size_t>(i)], byPixel[static_cast<size_t>(i)])
          << "length " << n << ", pixel " << i << ", colour " << std::hex
          << colours[static_cast<size_t>(i)];
  }
}

}  // namespace
}  // namespace engine::sdl
