/*
 * Remembers image sizes by resolved path, reading only a file's header to learn them. addImage()
 * fills the cache and returns the path that imageSize() finds fastest; dropImage() forgets the
 * entry and tells the renderer, if there is one.
 */
#include "engine/ImageSizeCache.h"

#include "engine/FileUtils.h"
#include "engine/ImageHeader.h"
#include "engine/Log.h"
#include "engine/Renderer.h"

namespace engine {

std::string ImageSizeCache::addImage(const std::string& name) {
  std::string path = files_.fullPathForFilename(name);
  if (path.empty()) {
    logLine("ImageSizeCache: image not found: " + name);
    return {};
  }
  if (sizes_.count(path)) return path;
  ImageHeader header(path);
  if (!header.problem().empty()) {
    logLine("ImageSizeCache: " + header.problem() + ": " + path);
    return {};
  }
  // Only good headers are stored, so a failed image is read and logged again at the next call.
  sizes_[path] = header.size();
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
