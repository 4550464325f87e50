/*
 * Makes a node as large as the canvas, anchored at its lower left corner.
 */
#include "engine/Scene.h"

#include "engine/Resources.h"

namespace engine {

Scene::Scene(Size canvas) {
  setAnchorPoint({0, 0});
  setContentSize(canvas);
}

std::unique_ptr<Scene> Scene::create(const Resources& resources) {
  return std::make_unique<Scene>(resources.getCanvasSize());
}

}  // namespace engine
