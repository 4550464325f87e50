/*
 * Drives two compositors with the same random stream of draw commands, one redrawing only what
 * changed and one told to draw whole frames, and compares their canvases pixel by pixel. The scene
 * is a list of plain parameter sets, turned into fresh commands each frame, so a change between
 * frames is just an edited field. Both compositors must get equal commands in the same order, then
 * composite, then endFrame. A fixed seed drives pictures, scene and changes alike, so a failing
 * frame number comes back on the next run.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "engine/sdl/Canvas.h"
#include "engine/sdl/DrawCommand.h"
#include "engine/sdl/FrameCompositor.h"
#include "engine/sdl/Picture.h"

namespace engine::sdl {
namespace {

constexpr int kWidth = 96;
constexpr int kHeight = 80;

// A picture of random pixels in bands: clear, opaque and translucent ones,
// as sprites have.
Picture randomPicture(std::mt19937& rng, int w, int h, bool opaque) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t rgb = rng() & 0xFFFFFFu;
      // Blocks 3 wide and 4 high step through four bands: 0 is clear, 1 opaque, 2 and 3 take a
      // random alpha. Pixel (4, 0) has 1 + 0, so it is opaque; pixel (7, 5) has 2 + 1 = 3, so its
      // alpha is random.
      uint32_t band = static_cast<uint32_t>((x / 3 + y / 4) % 4);
      uint32_t a = opaque ? 255u : band == 0 ? 0u : band == 1 ? 255u : rng() & 0xFFu;
      static_cast<uint32_t*>(s->pixels)[y * s->pitch / 4 + x] = a << 24 | rgb;
    }
  Picture p = Picture::fromSurface(s);
  SDL_FreeSurface(s);
  return p;
}

// One thing on the screen, redrawn as one command each frame.
struct Thing {
  int kind;
  int picture;
  int x;
  int y;
  // Quarters of the picture's size for kind 1, a multiplier of 9 by 5 pixels for kind 3; the other
  // kinds ignore it.
  int size;
  bool mirror;
  Color4B tint;
  Canvas::Box clip;
};

DrawCommand commandFor(const Thing& t, const std::vector<Picture>& pictures) {
  const Picture& p = pictures[static_cast<size_t>(t.picture)];
  Canvas::Box part{0, 0, p.width(), p.height()};
  switch (t.kind) {
    case 0:
      return DrawCommand::copy(t.clip, p, part, {t.x, t.y, t.x + p.width(), t.y + p.height()},
                               t.mirror, false, t.tint);
    case 1: {
      float l = t.mirror ? static_cast<float>(p.width()) : 0,
            r = t.mirror ? 0 : static_cast<float>(p.width());
      return DrawCommand::copySmooth(
          t.clip, p, {l, 0, r, static_cast<float>(p.height())},
          {t.x, t.y, t.x + p.width() * t.size / 4, t.y + p.height() * t.size / 4}, part, t.tint);
    }
    case 2: {
      // A quarter turn, drawn as a triangle of the picture.
      auto fx = static_cast<float>(t.x), fy = static_cast<float>(t.y);
      float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
      // The picture's height runs to the right and its width downwards: for the 16 by 11 picture
      // at (10, 20) the corners are (10, 20), (21, 23) and (10, 36).
      return DrawCommand::triangle(t.clip, p,
                                   {Vec2(fx, fy), Vec2(fx + h, fy + 3), Vec2(fx, fy + w)},
                                   {Vec2(0, 0), Vec2(0, h), Vec2(w, 0)}, part, t.tint);
    }
    case 3:
      return DrawCommand::fill(t.clip, {t.x, t.y, t.x + 9 * t.size, t.y + 5 * t.size}, t.tint);
    default: {
      auto fx = static_cast<float>(t.x), fy = static_cast<float>(t.y);
      return DrawCommand::fillTriangle(
          t.clip, {Vec2(fx, fy), Vec2(fx + 17, fy + 4), Vec2(fx + 5, fy + 13)}, t.tint);
    }
  }
}

Thing randomThing(std::mt19937& rng) {
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
  Thing t;
  t.kind = pick(5);
  t.picture = 1 + pick(3);
  t.x = pick(kWidth + 20) - 20;
  t.y = pick(kHeight + 20) - 20;
  t.size = 2 + pick(6);
  t.mirror = pick(2) == 1;
  t.tint = pick(3) == 0 ? Color4B{static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng()),
                                  static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng())}
                        : Color4B{255, 255, 255, 255};
  Canvas::Box whole{0, 0, kWidth, kHeight};
  // The random clip is at least 40 - 29 = 11 pixels each way, so it is never empty; its right edge
  // can reach 99, which intersect cuts to 96.
  t.clip = pick(4) == 0
               ? Canvas::Box{pick(30), pick(30), 40 + pick(60), 40 + pick(40)}.intersect(whole)
               : whole;
  return t;
}

size_t differing(const Canvas& a, const Canvas& b) {
  size_t n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      n += a.pixels()[y * a.stride() + x] != b.pixels()[y * b.stride() + x];
  return n;
}

// Frames of things that move, change colour, swap places, come and go over
// a still background drawn at their back (which becomes the prepared
// layer), some composited twice (part of the frame, then the rest, as a
// capture in the middle of a frame does), and the background now and then
// replaced: every frame redrawn where it changed gives the same pixels as
// the frame drawn whole.
TEST(FrameCompositorTest, RedrawingWhatChangedGivesTheWholeFramesPixels) {
  std::mt19937 rng(26);
  std::vector<Picture> pictures;
  pictures.push_back(randomPicture(rng, kWidth, kHeight, true));
  pictures.push_back(randomPicture(rng, 21, 30, false));
  pictures.push_back(randomPicture(rng, 16, 11, false));
  pictures.push_back(randomPicture(rng, 33, 25, false));
  const Canvas::Box whole{0, 0, kWidth, kHeight};
  Thing ground{0, 0, 0, 0, 4, false, {255, 255, 255, 255}, whole};
  std::vector<Thing> things;
  for (int i = 0; i < 12; ++i) things.push_back(randomThing(rng));

  Canvas tracked, reference;
  tracked.allocate(kWidth, kHeight);
  reference.allocate(kWidth, kHeight);
  FrameCompositor damage, full;
  full.setWholeFrames(true);
  uint64_t redrawn = 0;
  for (int frame = 0; frame < 400; ++frame) {
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
    for (int changes = pick(3); changes > 0 && !things.empty(); --changes) {
      Thing& t = things[static_cast<size_t>(pick(static_cast<int>(things.size())))];
      switch (pick(6)) {
        case 0:
          t.x += pick(5) - 2;
          break;
        case 1:
          t.y += pick(3) - 1;
          break;
        case 2:
          t.tint.a = static_cast<uint8_t>(rng());
          break;
        case 3:
          std::swap(t, things[static_cast<size_t>(pick(static_cast<int>(things.size())))]);
          break;
        case 4:
          // The later things slide down, so t must not be used after the erase. One out and one in
          // keeps the count, and the newcomer is drawn last, over the others.
          things.erase(things.begin() + (&t - things.data()));
          things.push_back(randomThing(rng));
          break;
        default:
          t.mirror = !t.mirror;
          break;
      }
    }
    // Picture 1 is only 21 by 30, so while it is the ground most of the canvas has no background
    // under the things.
    if (pick(97) == 0) ground.picture = ground.picture == 0 ? 1 : 0;
    // One frame in five is split at 0 to 12; 12 means no split, since i stops at 11. A split at 5
    // composites the ground and things 0 to 4, then the rest.
    size_t split = pick(5) == 0 ? static_cast<size_t>(pick(static_cast<int>(things.size()) + 1))
                                : things.size();
    for (FrameCompositor* c : {&damage, &full}) c->add(commandFor(ground, pictures));
    for (size_t i = 0; i < things.size(); ++i) {
      if (i == split) {
        damage.composite(tracked);
        full.composite(reference);
        ASSERT_EQ(differing(tracked, reference), 0u) << "frame " << frame << ", in the middle";
      }
      for (FrameCompositor* c : {&damage, &full}) c->add(commandFor(things[i], pictures));
    }
    damage.composite(tracked);
    full.composite(reference);
    redrawn += damage.pixelsDrawn();
    damage.endFrame();
    full.endFrame();
    ASSERT_EQ(differing(tracked, reference), 0u) << "frame " << frame;
  }
  // Equal pixels alone would also pass if everything were redrawn each time, so these check that
  // prepared commands and copies came into use and that less than half of 400 x 96 x 80, which is
  // 1,536,000 pixels, was drawn.
  EXPECT_GT(damage.preparedCommands(), 0u);
  EXPECT_GT(damage.preparedCopies().size(), 0u);
  EXPECT_LT(redrawn, uint64_t{400} * kWidth * kHeight / 2);
}

}  // namespace
}  // namespace engine::sdl
