#pragma once

#include <memory>
#include <vector>

#include "engine/SpriteFrame.h"

namespace engine {

// The pictures of a frame animation and how long each one shows. Several
// Animate actions may share one animation.
class Animation {
 public:
  static std::shared_ptr<Animation> create();

  void addSpriteFrame(std::shared_ptr<const SpriteFrame> frame);
  const std::vector<std::shared_ptr<const SpriteFrame>>& getFrames() const { return frames_; }
  void setDelayPerUnit(float seconds) { delay_ = seconds; }
  float getDelayPerUnit() const { return delay_; }
  // Whether the sprite gets back the frame it showed before the animation
  // once the animation stops.
  void setRestoreOriginalFrame(bool on) { restore_ = on; }
  bool getRestoreOriginalFrame() const { return restore_; }
  double getDuration() const {
    return static_cast<double>(delay_) * static_cast<double>(frames_.size());
  }

 private:
  std::vector<std::shared_ptr<const SpriteFrame>> frames_;
  float delay_ = 0;
  bool restore_ = false;
};

}  // namespace engine
