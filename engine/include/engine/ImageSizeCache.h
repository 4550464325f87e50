#pragma once

#include <map>
#include <string>

#include "engine/Geometry.h"

namespace engine {

class FileUtils;
class Renderer;

// The pixel sizes of the images the scene uses, by resolved path (read from
// the PNG header, so layouts work without a renderer). It holds no pixels:
// the renderer loads those on demand, and dropping a path here makes the
// renderer load them anew.
class ImageSizeCache {
 public:
  ImageSizeCache(const FileUtils& files) : files_(files) {}
  // Resolved path of an image, or empty (with one log line) when it is
  // missing, not a PNG or WebP, or too large to decode (ImageHeader).
  std::string addImage(const std::string& name);
  // Pixel size of an image added before (by resolved path or name).
  Size imageSize(const std::string& path) const;
  // Forgets an image's size and has the renderer drop its pixels.
  void dropImage(const std::string& name);
  void setRenderer(Renderer* r) { renderer_ = r; }

 private:
  const FileUtils& files_;
  Renderer* renderer_ = nullptr;
  std::map<std::string, Size> sizes_;  // resolved path -> size
};

}  // namespace engine
