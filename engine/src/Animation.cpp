/*
 * Builds a shared animation by appending pictures in order; null frames are silently dropped.
 */
#include "engine/Animation.h"

#include <utility>

namespace engine {

std::shared_ptr<Animation> Animation::create() {
  return std::make_shared<Animation>();
}

void Animation::addSpriteFrame(std::shared_ptr<const SpriteFrame> frame) {
  if (frame) frames_.push_back(std::move(frame));
}

}  // namespace engine
