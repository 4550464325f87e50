#pragma once

#include <cstdint>
#include <string>

#include "engine/Geometry.h"

namespace engine {

// What a PNG file's header says, read without decoding the image: the
// signature, then the IHDR chunk with the size. Both the image-size cache and
// the renderer ask it before they use a file, so that a file claiming more
// pixels than the game could ever draw (16384 x 16384 decodes into a
// gigabyte) is refused before anything decodes it.
class PngHeader {
 public:
  // Far above any image the game draws, far below what hurts to decode.
  static constexpr uint32_t kMaxSide = 4096;

  explicit PngHeader(const std::string& path);

  // Empty when the file is a PNG within kMaxSide on both sides; otherwise
  // why it is refused ("not a readable PNG", "too large to decode: ...").
  const std::string& problem() const { return problem_; }
  // The size the header claims (zero when it could not be read).
  Size size() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }

 private:
  uint32_t width_ = 0;
  uint32_t height_ = 0;
  std::string problem_;
};

}  // namespace engine
