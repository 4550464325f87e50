#pragma once

#include <memory>

#include "engine/Layer.h"
#include "engine/Scene.h"

// The title: the first scene the app runs. It shows the splash picture.
class DefaultLayer : public engine::Layer {
 public:
  static std::unique_ptr<engine::Scene> createScene();
  bool init();
  const char* className() const override { return "DefaultLayer"; }
};
