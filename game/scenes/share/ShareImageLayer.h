#pragma once

#include <memory>
#include <string>

#include "engine/Scene.h"
#include "scenes/share/SharePageLayer.h"

namespace engine {
class Label;
}

// The screenshot just taken, framed in white under a title, saved among the
// device's pictures as the screen opens, with a button that shares it and a
// text. A capture that failed shows why instead and offers no sharing. Back
// leads to the monster detail that took the picture, or to the field.
class ShareImageLayer : public SharePageLayer {
 public:
  using SharePageLayer::SharePageLayer;
  // Monster 0 is a picture of the field.
  static std::unique_ptr<engine::Scene> sceneWithPath(const GameContext& context, const char* path,
                                                      int monster);
  static std::unique_ptr<ShareImageLayer> createScene(const GameContext& context);
  static std::unique_ptr<ShareImageLayer> createWithPath(const GameContext& context,
                                                         const char* path, int monster);
  ShareImageLayer* initWithPath(const char* path, int monster);

  void back_pushed(engine::Node* sender) override;
  void share_pushed(engine::Node* sender);

  const std::string& getPath() const;
  int getMonster() const { return monster_; }
  // Where the host saved the picture; empty when nothing was saved.
  const std::string& getSavedPath() const;

  const char* className() const override { return "ShareImageLayer"; }

 private:
  // Puts the picture, or the failure texts, in the band centred at y and
  // high enough for a picture `room` high; answers the width-to-height
  // ratio the white frame takes.
  float putPicture(float centreY, float room);
  void putFailure(float centreY);

  engine::Label* path_ = nullptr;
  engine::Label* saved_ = nullptr;
  int monster_ = 0;
};
