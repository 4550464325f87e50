#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/sdl/Canvas.h"
#include "engine/sdl/Picture.h"
#include "engine/sdl/PreparedCopies.h"

namespace engine::sdl {
namespace {

// A picture of one colour at half coverage.
Picture plain(int w, int h, uint32_t rgb) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      static_cast<uint32_t*>(s->pixels)[y * s->pitch / 4 + x] = 0x80000000u | rgb;
  Picture p = Picture::fromSurface(s);
  SDL_FreeSurface(s);
  return p;
}

// The canvas's pixels after a smooth copy of `p` doubled over grey, drawn
// by the kernel or from the copies kept.
std::vector<uint32_t> doubled(const Picture& p, PreparedCopies* copies) {
  Canvas c;
  c.allocate(2 * p.width(), 2 * p.height());
  c.fillRect(c.bounds(), {90, 90, 90, 255});
  std::array<float, 4> source{0, 0, static_cast<float>(p.width()), static_cast<float>(p.height())};
  Canvas::Box part{0, 0, p.width(), p.height()};
  if (copies)
    c.drawSampled(copies->get(p, source, c.width(), c.height(), part, {255, 255, 255, 255}), 0, 0);
  else
    c.copySmooth(p, source, c.bounds(), part, {255, 255, 255, 255});
  return {c.pixels(), c.pixels() + c.width() * c.height()};
}

// A picture freed and another made in its place in memory (as a text line
// freed and the next one rasterised can be) is drawn as itself once the old
// one was forgotten, not from the old one's copy.
TEST(PreparedCopiesTest, APictureForgottenLeavesNoCopyForTheOneInItsPlace) {
  PreparedCopies copies;
  std::optional<Picture> line(plain(6, 4, 0xFF0000u));
  EXPECT_EQ(doubled(*line, &copies), doubled(*line, nullptr));
  const Picture* place = &*line;
  copies.forget(*line);
  line.emplace(plain(6, 4, 0x00FF00u));
  ASSERT_EQ(&*line, place);
  EXPECT_EQ(doubled(*line, &copies), doubled(*line, nullptr));
  EXPECT_EQ(copies.samplings(), 2u);
}

}  // namespace
}  // namespace engine::sdl
