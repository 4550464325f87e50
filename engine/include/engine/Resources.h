#pragma once

#include <memory>

#include "engine/FileUtils.h"
#include "engine/Geometry.h"
#include "engine/ImageSizeCache.h"
#include "engine/SpriteFrameCache.h"

namespace engine {

class TextMetrics;

// What a node needs to be made: the files it loads from, the sizes of the
// images and the sprite frames it shows, the text metrics its lines are
// measured with, and the canvas a scene or a layer covers. A sprite's or a
// label's content size is known the moment it is created, before it is in
// any tree, so factories take these explicitly, and a node that measures or
// loads again later (a label given new text, a button given an image) keeps
// the ones it was made with. The director owns the one set it runs with and
// hands it to whoever builds nodes; nothing in the engine reaches for it.
class Resources {
 public:
  Resources();
  ~Resources();
  Resources(const Resources&) = delete;
  Resources& operator=(const Resources&) = delete;

  FileUtils& getFileUtils() { return files_; }
  const FileUtils& getFileUtils() const { return files_; }
  ImageSizeCache& getImageSizeCache() { return images_; }
  SpriteFrameCache& getSpriteFrameCache() { return frames_; }
  // Fixed-width metrics until real ones are set (no font needed in tests).
  void setTextMetrics(std::unique_ptr<TextMetrics> metrics);
  TextMetrics& getTextMetrics();

  // The design canvas in canvas units: what a scene or a layer covers.
  void setCanvasSize(Size size) { canvas_ = size; }
  Size getCanvasSize() const { return canvas_; }

 private:
  FileUtils files_;
  ImageSizeCache images_;
  SpriteFrameCache frames_;
  std::unique_ptr<TextMetrics> metrics_;
  Size canvas_{640, 1136};
};

}  // namespace engine
