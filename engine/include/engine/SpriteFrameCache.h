#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/SpriteFrame.h"

namespace engine {

class FileUtils;
class ImageSizeCache;

// Named frames loaded from plist sprite sheets (the common texture-packer
// format: frames with frame/offset/rotated/sourceSize, or the older
// x/y/width/height form; metadata.textureFileName names the image).
class SpriteFrameCache {
 public:
  SpriteFrameCache(const FileUtils& files, ImageSizeCache& images)
      : files_(files), images_(images) {}
  // Loads every frame of a sheet. A sheet that cannot be read or parsed adds
  // no frame at all, writes one log line and answers false.
  bool addSpriteFramesWithFile(const std::string& plistName);
  // Parses a sheet's text; the image is looked up beside plistPath.
  bool addSpriteFramesWithText(const std::string& plistText, const std::string& plistPath);
  bool isSpriteFramesWithFileLoaded(const std::string& plistName) const;
  std::shared_ptr<const SpriteFrame> getSpriteFrameByName(const std::string& name) const;
  void removeSpriteFrames();
  size_t size() const { return frames_.size(); }

 private:
  const FileUtils& files_;
  ImageSizeCache& images_;
  std::map<std::string, std::shared_ptr<const SpriteFrame>> frames_;
  std::set<std::string> loaded_;
};

}  // namespace engine
