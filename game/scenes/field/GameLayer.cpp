#include "scenes/field/GameLayer.h"

std::unique_ptr<engine::Scene> GameLayer::sceneWithInt(int background) {
  auto scene = engine::Scene::create();
  auto layer = createWithInt(background);
  if (!layer) return nullptr;
  scene->addChild(std::move(layer));
  return scene;
}

std::unique_ptr<GameLayer> GameLayer::createScene() { return std::make_unique<GameLayer>(); }

std::unique_ptr<GameLayer> GameLayer::createWithInt(int background) {
  auto layer = createScene();
  if (!layer || !layer->initWithInt(background)) return nullptr;
  return layer;
}

GameLayer* GameLayer::initWithInt(int) {
  setName("GameLayer");
  return this;
}
