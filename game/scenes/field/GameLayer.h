#pragma once

#include <memory>

#include "app/SceneLayer.h"
#include "engine/Scene.h"

// The field: the game's main scene.
class GameLayer : public SceneLayer {
 public:
  static std::unique_ptr<engine::Scene> sceneWithInt(int background);
  static std::unique_ptr<GameLayer> createScene();
  static std::unique_ptr<GameLayer> createWithInt(int background);
  GameLayer* initWithInt(int background);
  const char* className() const override { return "GameLayer"; }
};
