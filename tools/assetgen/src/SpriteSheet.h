#pragma once

#include <string>
#include <vector>

#include "AssetWriter.h"
#include "Image.h"

// Frames packed into one texture plus the plist the engine's frame cache reads
// (the usual texture-packer format 2: frame, offset, rotated, source colour
// rectangle, source size). Frames are stored untrimmed, so a frame's source
// size is its picture's size and its offset is {0,0}.
class SpriteSheet {
 public:
  explicit SpriteSheet(int maxWidth) : maxWidth_(maxWidth) {}

  void add(const std::string& frameName, Image frame);
  // Writes name.png and name.plist; false on a write error.
  bool write(AssetWriter& out, const std::string& name);

 private:
  struct Frame {
    std::string name;
    Image image;
    int x = 0;
    int y = 0;
  };
  int maxWidth_;
  std::vector<Frame> frames_;
};
