/*
 * Builds nodes anchored at their origin and sized to the Director's visible area at construction.
 */
#include "engine/Scene.h"

#include "engine/Director.h"

namespace engine {

Scene::Scene() {
  setAnchorPoint({0, 0});
  setContentSize(Director::getInstance()->getVisibleSize());
}

std::unique_ptr<Scene> Scene::create() {
  return std::make_unique<Scene>();
}

}  // namespace engine
