/*
 * Reads the pixel size of a PNG from its first 24 bytes, without decoding the image. An unusable
 * file leaves a message in problem_; an oversized one gets both its size and a message.
 */
#include "engine/PngHeader.h"

#include <fstream>

namespace engine {

PngHeader::PngHeader(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char h[24];
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  bool png = static_cast<bool>(in.read(reinterpret_cast<char*>(h), sizeof h));
  for (int i = 0; png && i < 8; ++i) png = h[i] == kSignature[i];
  png = png && h[12] == 'I' && h[13] == 'H' && h[14] == 'D' && h[15] == 'R';
  // PNG numbers are big-endian: bytes 0, 0, 1, 0 give 256.
  auto be32 = [&](int at) {
    return (uint32_t(h[at]) << 24) | (uint32_t(h[at + 1]) << 16) | (uint32_t(h[at + 2]) << 8) |
           uint32_t(h[at + 3]);
  };
  // Zero stands for failure here, so one test covers a short file, a wrong signature and an empty
  // image.
  uint32_t w = png ? be32(16) : 0, hgt = png ? be32(20) : 0;
  if (w == 0 || hgt == 0) {
    problem_ = "not a readable PNG";
    return;
  }
  width_ = w;
  height_ = hgt;
  if (w > kMaxSide || hgt > kMaxSide)
    problem_ = "too large to decode: " + std::to_string(w) + " x " + std::to_string(hgt) +
               " pixels, at most " + std::to_string(kMaxSide) + " a side";
}

}  // namespace engine
