/*
 * Keeps pictures already sampled at a given size and tint, so that later frames can draw them
 * without sampling again. get() finds or makes a copy and stamps it with the current frame;
 * endFrame() moves the frame count on and drops copies left idle or over the byte budget. A
 * reference from get() is therefore good only until the next endFrame().
 */
#include "engine/sdl/SmoothCopies.h"

#include <algorithm>
#include <cstring>

namespace engine::sdl {

size_t SmoothCopies::KeyHash::operator()(const Key& k) const {
  uint64_t h = 1469598103934665603ull;
  auto add = [&](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
  add(reinterpret_cast<uintptr_t>(k.picture));
  for (uint32_t s : k.source) add(s);
  // Cast to 32 bits first, or a negative height would spread its sign over the width's half. Width
  // 2 and height 3 add 0x0000000200000003.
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

const SampledPicture& SmoothCopies::get(const Picture& picture, const std::array<float, 4>& source,
                                        int width, int height, const Canvas::Box& within,
                                        Color4B tint) {
  Key key{&picture, {}, width, height, within, tint};
  // The source's numbers by their bits: a copy is kept for the very same
  // numbers only.
  std::memcpy(key.source.data(), source.data(), sizeof key.source);
  Entry& entry = copies_[key];
  entry.lastUsed = frame_;
  if (!entry.sampled) {
    ++samplings_;
    entry.sampled = std::make_unique<SampledPicture>(picture, source, width, height, within, tint);
    bytes_ += entry.sampled->bytes();
  }
  return *entry.sampled;
}

void SmoothCopies::endFrame() {
  ++frame_;
  // The limit is 0 in the first frames, where the unsigned subtraction would wrap.
  uint64_t oldest = frame_ > kIdleFrames ? frame_ - kIdleFrames : 0;
  while (true) {
    std::erase_if(copies_, [&](const auto& c) {
      if (c.second.lastUsed >= oldest) return false;
      bytes_ -= c.second.sampled->bytes();
      return true;
    });
    // Over the budget, the frames drawn longest ago go first.
    if (bytes_ <= kBudget || copies_.empty()) return;
    oldest = copies_.begin()->second.lastUsed;
    for (const auto& c : copies_) oldest = std::min(oldest, c.second.lastUsed);
    // One past the oldest use, so each further pass drops a copy and the loop ends: uses 7, 7 and
    // 9 give 8, and both 7s go.
    ++oldest;
  }
}

}  // namespace engine::sdl
