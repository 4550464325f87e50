#include "engine/ImageHeader.h"

#include <cstring>
#include <fstream>

namespace engine {

namespace {

// The first 30 bytes hold the size in every kind of file read here.
constexpr int kRead = 30;

uint32_t be32(const unsigned char* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

uint32_t le(const unsigned char* p, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

bool is(const unsigned char* p, const char* text) {
  return std::memcmp(p, text, std::strlen(text)) == 0;
}

// Width and height from a PNG's IHDR chunk; zero when it is none.
void pngSize(const unsigned char* h, std::streamsize got, uint32_t& w, uint32_t& hgt) {
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (got < 24 || std::memcmp(h, kSignature, 8) != 0 || !is(h + 12, "IHDR")) return;
  w = be32(h + 16);
  hgt = be32(h + 20);
}

// Width and height from a WebP's first chunk: a lossless image (VP8L: a
// signature byte, then 14 bits each of width and height less one), an
// extended one (VP8X: 24 bits each, less one, from byte 24) or a lossy one
// (VP8: a key frame's start code, then 14 bits each).
void webpSize(const unsigned char* h, std::streamsize got, uint32_t& w, uint32_t& hgt) {
  if (got < kRead || !is(h, "RIFF") || !is(h + 8, "WEBP")) return;
  const unsigned char* chunk = h + 12;
  const unsigned char* data = h + 20;
  if (is(chunk, "VP8L") && data[0] == 0x2F) {
    uint32_t bits = le(data + 1, 4);
    w = (bits & 0x3FFF) + 1;
    hgt = ((bits >> 14) & 0x3FFF) + 1;
  } else if (is(chunk, "VP8X")) {
    w = le(h + 24, 3) + 1;
    hgt = le(h + 27, 3) + 1;
  } else if (is(chunk, "VP8 ") && data[3] == 0x9D && data[4] == 0x01 && data[5] == 0x2A) {
    w = le(data + 6, 2) & 0x3FFF;
    hgt = le(data + 8, 2) & 0x3FFF;
  }
}

}  // namespace

ImageHeader::ImageHeader(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char h[kRead] = {};
  in.read(reinterpret_cast<char*>(h), sizeof h);
  std::streamsize got = in.gcount();
  uint32_t w = 0, hgt = 0;
  pngSize(h, got, w, hgt);
  if (w == 0 && hgt == 0) webpSize(h, got, w, hgt);
  if (w == 0 || hgt == 0) {
    problem_ = "not a readable PNG or WebP";
    return;
  }
  width_ = w;
  height_ = hgt;
  if (w > kMaxSide || hgt > kMaxSide)
    problem_ = "too large to decode: " + std::to_string(w) + " x " + std::to_string(hgt) +
               " pixels, at most " + std::to_string(kMaxSide) + " a side";
}

}  // namespace engine
