#pragma once

#include <map>
#include <string>

#include "engine/Geometry.h"

namespace engine {

class FileUtils;
class Renderer;

// Knows the images the scene uses by their resolved paths and their pixel
// sizes (read from the PNG header, so layouts work without a renderer). The
// backend loads pixels on demand; dropping a path makes it load them anew.
class TextureCache {
 public:
  TextureCache(const FileUtils& files) : files_(files) {}
  // Resolved path of an image, or empty (with one log line) when it is
  // missing or not a PNG.
  std::string addImage(const std::string& name);
  // Pixel size of an image added before (by resolved path or name).
  Size imageSize(const std::string& path) const;
  void removeTextureForKey(const std::string& name);
  void setRenderer(Renderer* r) { renderer_ = r; }

 private:
  const FileUtils& files_;
  Renderer* renderer_ = nullptr;
  std::map<std::string, Size> sizes_;  // resolved path -> size
};

}  // namespace engine
