#pragma once

#include <memory>
#include <string>

#include "engine/Geometry.h"

namespace engine {

// A picture inside an image file: where it sits in the image, whether it is
// stored rotated, and the untrimmed size it stands for.
struct SpriteFrame {
  std::string texturePath;  // resolved path of the image file
  Rect rect;                // in the image's pixels, origin top-left; unrotated size
  bool rotated = false;     // stored turned 90 degrees clockwise in the image
  Vec2 offset;              // centre of the trimmed rect relative to the untrimmed centre (y up)
  Size originalSize;        // untrimmed size: the sprite's content size
  std::string name;         // frame name, or the image path for whole images
};

}  // namespace engine
