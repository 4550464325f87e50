#pragma once

#include <memory>
#include <string>

#include "engine/Node.h"
#include "engine/SpriteFrame.h"

namespace engine {

// An image, or a frame of a sprite sheet, tinted by the node's colour.
class Sprite : public Node {
 public:
  Sprite();
  // An image file found through the asset search roots; null when it is missing.
  static std::unique_ptr<Sprite> create(Resources& resources, const std::string& imagePath);
  // A frame from the sprite-frame cache; null when the name is unknown.
  static std::unique_ptr<Sprite> createWithSpriteFrameName(Resources& resources,
                                                           const std::string& frameName);
  static std::unique_ptr<Sprite> createWithSpriteFrame(std::shared_ptr<const SpriteFrame> frame);

  bool initWithFile(Resources& resources, const std::string& imagePath);
  bool initWithSpriteFrameName(Resources& resources, const std::string& frameName);
  void setSpriteFrame(std::shared_ptr<const SpriteFrame> frame);
  const std::shared_ptr<const SpriteFrame>& getSpriteFrame() const { return frame_; }

  void setFlippedX(bool on) { flipX_ = on; }
  void setFlippedY(bool on) { flipY_ = on; }
  bool isFlippedX() const { return flipX_; }
  bool isFlippedY() const { return flipY_; }

  void draw(const DrawContext& ctx) override;
  const char* className() const override { return "Sprite"; }

 private:
  std::shared_ptr<const SpriteFrame> frame_;
  bool flipX_ = false;
  bool flipY_ = false;
};

}  // namespace engine
