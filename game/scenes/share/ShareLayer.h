#pragma once

#include <memory>

#include "engine/Scene.h"
#include "scenes/share/SharePageLayer.h"

// Sharing the game: a share button that hands the share text to the device's
// share sheet, a copy button that puts the share page address on the
// clipboard, and the game's name and banner with a word to the player.
class ShareLayer : public SharePageLayer {
 public:
  using SharePageLayer::SharePageLayer;
  static std::unique_ptr<engine::Scene> sceneWithFloat(const GameContext& context, float value);
  static std::unique_ptr<ShareLayer> createScene(const GameContext& context);
  static std::unique_ptr<ShareLayer> createWithFloat(const GameContext& context, float value);
  // The value is kept and means nothing to the screen.
  ShareLayer* initWithFloat(float value);

  void back_pushed(engine::Node* sender) override;
  void share_pushed(engine::Node* sender);
  void copy_pushed(engine::Node* sender);

  float getValue() const { return value_; }
  const char* className() const override { return "ShareLayer"; }

 private:
  float value_ = 0;
};
