#pragma once

#include <memory>
#include <string>

#include "engine/Node.h"
#include "engine/SpriteFrame.h"

namespace engine {

// An image cut into nine pieces by its cap insets, so that one small picture
// frames any size: the corners keep their size, the edges stretch along their
// side and the centre both ways. The content size is the size drawn (the
// preferred size); it starts as the source's own size. The node's colour tints
// the image and its opacity fades it.
//
// Cap insets are the centre piece, in the source's pixels measured from its
// top-left corner (x, y, width, height). An all-zero rectangle means the middle
// third each way. A content size smaller than two caps shrinks both caps in
// proportion and drops the middle, so no piece ever gets a negative size.
class Scale9Sprite : public Node {
 public:
  Scale9Sprite();
  // The whole image file, found through the asset search roots.
  static std::unique_ptr<Scale9Sprite> create(Resources& resources, const std::string& imagePath);
  // A rectangle of the image (pixels, origin top-left) and its cap insets.
  static std::unique_ptr<Scale9Sprite> create(Resources& resources, const std::string& imagePath,
                                              const Rect& sourceRect, const Rect& capInsets);
  // A frame of the sprite-frame cache; a trimmed frame is sliced as stored.
  static std::unique_ptr<Scale9Sprite> createWithSpriteFrameName(Resources& resources,
                                                                 const std::string& frameName,
                                                                 const Rect& capInsets = {});
  // Null for a null frame.
  static std::unique_ptr<Scale9Sprite> createWithSpriteFrame(
      std::shared_ptr<const SpriteFrame> frame, const Rect& capInsets = {});

  void setCapInsets(const Rect& insets) { capInsets_ = insets; }
  const Rect& getCapInsets() const { return capInsets_; }
  void setPreferredSize(Size size) { setContentSize(size); }
  Size getPreferredSize() const { return getContentSize(); }
  // The source's size in pixels.
  Size getOriginalSize() const;
  // Off: the whole source is stretched over the content size as one quad.
  void setScale9Enabled(bool on) { scale9_ = on; }
  bool isScale9Enabled() const { return scale9_; }
  const std::shared_ptr<const SpriteFrame>& getSpriteFrame() const { return frame_; }

  void draw(const DrawContext& ctx) override;
  const char* className() const override { return "Scale9Sprite"; }

 private:
  void initWithFrame(std::shared_ptr<const SpriteFrame> frame, const Rect& capInsets);
  // A point of the upright source (pixels from its top-left) in the image file.
  Vec2 imagePoint(float x, float y) const;

  std::shared_ptr<const SpriteFrame> frame_;
  Rect capInsets_;
  bool scale9_ = true;
};

}  // namespace engine
