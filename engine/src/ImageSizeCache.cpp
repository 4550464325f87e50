#include "engine/ImageSizeCache.h"

#include <cstdint>
#include <fstream>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Renderer.h"

namespace engine {

namespace {
// Width and height from a PNG's IHDR chunk, which the format puts first.
bool readPngSize(const std::string& path, Size& out) {
  std::ifstream in(path, std::ios::binary);
  unsigned char h[24];
  if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return false;
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  for (int i = 0; i < 8; ++i)
    if (h[i] != sig[i]) return false;
  if (h[12] != 'I' || h[13] != 'H' || h[14] != 'D' || h[15] != 'R') return false;
  auto be32 = [&](int at) {
    return (uint32_t(h[at]) << 24) | (uint32_t(h[at + 1]) << 16) | (uint32_t(h[at + 2]) << 8) |
           uint32_t(h[at + 3]);
  };
  uint32_t w = be32(16), hgt = be32(20);
  if (w == 0 || hgt == 0 || w > 16384 || hgt > 16384) return false;
  out = Size(static_cast<float>(w), static_cast<float>(hgt));
  return true;
}
}  // namespace

std::string ImageSizeCache::addImage(const std::string& name) {
  std::string path = files_.fullPathForFilename(name);
  if (path.empty()) {
    logLine("ImageSizeCache: image not found: " + name);
    return {};
  }
  if (sizes_.count(path)) return path;
  Size size;
  if (!readPngSize(path, size)) {
    logLine("ImageSizeCache: not a readable PNG: " + path);
    return {};
  }
  sizes_[path] = size;
  return path;
}

Size ImageSizeCache::imageSize(const std::string& path) const {
  auto it = sizes_.find(path);
  if (it != sizes_.end()) return it->second;
  std::string resolved = files_.fullPathForFilename(path);
  it = sizes_.find(resolved);
  return it == sizes_.end() ? Size() : it->second;
}

void ImageSizeCache::dropImage(const std::string& name) {
  std::string path = files_.fullPathForFilename(name);
  if (path.empty()) path = name;
  sizes_.erase(path);
  if (renderer_) renderer_->dropImage(path);
}

}  // namespace engine
