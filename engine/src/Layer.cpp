/*
 * Builds layers anchored at (0, 0), sized explicitly or to the canvas of the resources.
 */
#include "engine/Layer.h"

#include "engine/Resources.h"

namespace engine {

Layer::Layer(Size size) {
  setAnchorPoint({0, 0});
  setContentSize(size);
}

std::unique_ptr<Layer> Layer::create(const Resources& resources) {
  return std::make_unique<Layer>(resources.getCanvasSize());
}

}  // namespace engine
