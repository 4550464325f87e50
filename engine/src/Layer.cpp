/*
 * Gives a new layer the director's visible size and an anchor at its origin.
 */
#include "engine/Layer.h"

#include "engine/Director.h"

namespace engine {

Layer::Layer() {
  setAnchorPoint({0, 0});
  setContentSize(Director::getInstance()->getVisibleSize());
}

std::unique_ptr<Layer> Layer::create() {
  return std::make_unique<Layer>();
}

}  // namespace engine
