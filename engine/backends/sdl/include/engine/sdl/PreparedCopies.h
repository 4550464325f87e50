#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/Color.h"
#include "engine/sdl/Canvas.h"
#include "engine/sdl/Picture.h"
#include "engine/sdl/SampledPicture.h"

namespace engine::sdl {

// The copies a frame draws kept ready to be laid straight: smooth copies
// kept sampled (SampledPicture) by what decides their pixels (the picture,
// its part, the target's size, the part samples stay inside and the tint),
// and parts of pictures drawn mirrored kept turned, so that they are copied
// as pictures the right way round are. A visitor walking across the field
// is sampled or turned once per picture of its walk, not once a frame. A copy
// not drawn for kIdleFrames frames is let go (looked for every kSweepFrames),
// and the least recently drawn go while the copies kept take more than
// kBudget bytes; forget() lets a picture's go before it is freed, clear()
// every one when pictures may have been dropped.
class PreparedCopies {
 public:
  static constexpr uint64_t kIdleFrames = 600;
  static constexpr uint64_t kSweepFrames = 60;
  static constexpr size_t kBudget = size_t{64} << 20;

  const SampledPicture& get(const Picture& picture, const std::array<float, 4>& source, int width,
                            int height, const Canvas::Box& within, Color4B tint);
  // The part `source` (inside the picture) turned left to right.
  const Picture& turned(const Picture& picture, const Canvas::Box& source);
  void endFrame();
  void forget(const Picture& picture);
  void clear() {
    copies_.clear();
    bytes_ = 0;
  }

  size_t size() const { return copies_.size(); }
  size_t bytes() const { return bytes_; }
  // Parts turned so far.
  uint64_t turnings() const { return turnings_; }
  // Copies sampled so far.
  uint64_t samplings() const { return samplings_; }

 private:
  enum class Kind : uint8_t { Sampled, Turned };
  struct Key {
    Kind kind;
    const Picture* picture;
    std::array<uint32_t, 4> source;
    int width;
    int height;
    Canvas::Box within;
    Color4B tint;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct Entry {
    std::unique_ptr<SampledPicture> sampled;
    std::unique_ptr<Picture> turned;
    size_t bytes = 0;
    uint64_t lastUsed = 0;
  };

  std::unordered_map<Key, Entry, KeyHash> copies_;
  uint64_t frame_ = 0;
  uint64_t samplings_ = 0;
  uint64_t turnings_ = 0;
  size_t bytes_ = 0;
};

}  // namespace engine::sdl
