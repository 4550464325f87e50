#pragma once

#include <memory>

#include "engine/Scene.h"
#include "services/Helper.h"

namespace ui {

// A new scene holding the screen's layer, the one way every screen is
// entered; null when the layer could not be built.
template <typename Layer>
std::unique_ptr<engine::Scene> sceneHolding(std::unique_ptr<Layer> layer) {
  if (!layer) return nullptr;
  auto scene = engine::Scene::create(layer->context().resources());
  scene->addChild(std::move(layer));
  return scene;
}

}  // namespace ui
