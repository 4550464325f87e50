#pragma once

#include <cstdint>
#include <string>

#include "engine/Geometry.h"

namespace engine {

// What a picture file's header says, read without decoding the image: a PNG
// (the signature, then the IHDR chunk with the size) or a WebP (the RIFF
// header, then the size in its VP8L, VP8X or VP8 chunk; the page's pictures
// are lossless WebP files under the PNG names). Both the image-size cache and
// the renderer ask it before they use a file, so that a file claiming more
// pixels than the game could ever draw (16384 x 16384 decodes into a
// gigabyte) is refused before anything decodes it.
class ImageHeader {
 public:
  // Far above any image the game draws, far below what hurts to decode.
  static constexpr uint32_t kMaxSide = 4096;

  explicit ImageHeader(const std::string& path);

  // Empty when the file is a PNG or WebP within kMaxSide on both sides;
  // otherwise why it is refused ("not a readable PNG or WebP", "too large to
  // decode: ...").
  const std::string& problem() const { return problem_; }
  // The size the header claims (zero when it could not be read).
  Size size() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }

 private:
  uint32_t width_ = 0;
  uint32_t height_ = 0;
  std::string problem_;
};

}  // namespace engine
