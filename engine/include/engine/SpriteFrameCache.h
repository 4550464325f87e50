#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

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
  // Registers a sheet whose frames' names all begin with `prefix` (such as
  // "chara12_" for the frames of chara12.plist), loaded the first time a
  // frame not loaded yet is asked for by a name with that prefix, or by a
  // name none of the sheets loaded by then has: a start reads the sheets of
  // what its first screens show, not every sheet the game has. A sheet so
  // registered shares no frame name with another; one that cannot be read
  // or parsed is logged when it is first needed.
  void addSpriteFramesWhenAsked(const std::string& plistName, const std::string& prefix);
  // Parses a sheet's text; the image is looked up beside plistPath.
  bool addSpriteFramesWithText(const std::string& plistText, const std::string& plistPath);
  bool isSpriteFramesWithFileLoaded(const std::string& plistName) const;
  // The frame of that name; loads the sheets registered to be loaded when
  // asked that may have it, those of its prefix first.
  std::shared_ptr<const SpriteFrame> getSpriteFrameByName(const std::string& name);
  void removeSpriteFrames();
  size_t size() const { return frames_.size(); }

 private:
  const FileUtils& files_;
  ImageSizeCache& images_;
  std::map<std::string, std::shared_ptr<const SpriteFrame>> frames_;
  std::set<std::string> loaded_;
  struct Waiting {
    std::string plistName;
    std::string prefix;
  };
  // Sheets registered to be loaded when asked, in the order registered.
  std::vector<Waiting> waiting_;
};

}  // namespace engine
