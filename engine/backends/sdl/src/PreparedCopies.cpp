/*
 * Keeps pictures already sampled to a size or mirrored, so that drawing the same thing again
 * reuses the earlier result. Requests build a key, find or make its entry and stamp it with the
 * current frame; endFrame advances that frame and uses the stamps to drop idle or excess copies.
 * The byte total must follow each entry made or erased, since the budget is judged by it.
 */
#include "engine/sdl/PreparedCopies.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace engine::sdl {

size_t PreparedCopies::KeyHash::operator()(const Key& k) const {
  uint64_t h = 1469598103934665603ull;
  auto add = [&](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
  add(static_cast<uint64_t>(k.kind));
  add(reinterpret_cast<uintptr_t>(k.picture));
  for (uint32_t s : k.source) add(s);
  // Two ints share one word; going through uint32_t first keeps a negative low half from
  // sign-extending over the high one.
  add(static_cast<uint64_t>(static_cast<uint32_t>(k.width)) << 32 |
      static_cast<uint32_t>(k.height));
  add(static_cast<uint64_t>(static_cast<uint32_t>(k.within.x0)) << 32 |
      static_cast<uint32_t>(k.within.y0));
  add(static_cast<uint64_t>(static_cast<uint32_t>(k.within.x1)) << 32 |
      static_cast<uint32_t>(k.within.y1));
  add(static_cast<uint64_t>(k.tint.r) | static_cast<uint64_t>(k.tint.g) << 8 |
      static_cast<uint64_t>(k.tint.b) << 16 | static_cast<uint64_t>(k.tint.a) << 24);
  return static_cast<size_t>(h);
}

const SampledPicture& PreparedCopies::get(const Picture& picture,
                                          const std::array<float, 4>& source, int width, int height,
                                          const Canvas::Box& within, Color4B tint) {
  // The picture counts by address, not by content, hence forget() for one that goes away.
  Key key{Kind::Sampled, &picture, {}, width, height, within, tint};
  // The source's numbers by their bits: a copy is kept for the very same
  // numbers only.
  std::memcpy(key.source.data(), source.data(), sizeof key.source);
  Entry& entry = copies_[key];
  entry.lastUsed = frame_;
  if (!entry.sampled) {
    ++samplings_;
    entry.sampled = std::make_unique<SampledPicture>(picture, source, width, height, within, tint);
    entry.bytes = entry.sampled->bytes();
    bytes_ += entry.bytes;
  }
  // The reference lasts only until forget() or endFrame() drops the entry.
  return *entry.sampled;
}

const Picture& PreparedCopies::turned(const Picture& picture, const Canvas::Box& source) {
  Key key{Kind::Turned, &picture, {}, source.width(), source.height(), source, {}};
  Entry& entry = copies_[key];
  entry.lastUsed = frame_;
  if (!entry.turned) {
    ++turnings_;
    const int w = source.width(), h = source.height();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s) {
      for (int y = 0; y < h; ++y) {
        const uint32_t* in = picture.row(source.y0 + y) + source.x0;
        auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) +
                                                static_cast<ptrdiff_t>(y) * s->pitch);
        // Mirrors left to right: with w = 4, out[0] takes in[3] and out[3] takes in[0]. The source
        // box must lie inside the picture, as nothing clips it here.
        for (int x = 0; x < w; ++x) out[x] = in[w - 1 - x];
      }
    }
    entry.turned = std::make_unique<Picture>(Picture::fromSurface(s));
    if (s) SDL_FreeSurface(s);
    entry.bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * sizeof(uint32_t);
    bytes_ += entry.bytes;
  }
  return *entry.turned;
}

void PreparedCopies::forget(const Picture& picture) {
  std::erase_if(copies_, [&](const auto& c) {
    if (c.first.picture != &picture) return false;
    bytes_ -= c.second.bytes;
    return true;
  });
}

void PreparedCopies::endFrame() {
  ++frame_;
  if (frame_ % kSweepFrames != 0 && bytes_ <= kBudget) return;
  // Frame counts are unsigned, so early frames use 0 rather than wrap round to a huge number that
  // would drop everything.
  uint64_t oldest = frame_ > kIdleFrames ? frame_ - kIdleFrames : 0;
  while (true) {
    std::erase_if(copies_, [&](const auto& c) {
      if (c.second.lastUsed >= oldest) return false;
      bytes_ -= c.second.bytes;
      return true;
    });
    // Over the budget, the frames drawn longest ago go first.
    if (bytes_ <= kBudget || copies_.empty()) return;
    oldest = copies_.begin()->second.lastUsed;
    for (const auto& c : copies_) oldest = std::min(oldest, c.second.lastUsed);
    // One past the oldest stamp, so the next pass erases at least one entry and the loop ends.
    // With stamps 7, 7 and 9 the limit becomes 8 and both 7s go together.
    ++oldest;
  }
}

}  // namespace engine::sdl
