#pragma once

#include <memory>

#include "engine/Scene.h"
#include "scenes/perfume/FoodListLayer.h"

// The development list: every perfume's cell opens its detail, to develop it
// or level it up; cells where that can be done right now read in red.
class DevelopFoodLayer : public FoodListLayer {
 public:
  using FoodListLayer::FoodListLayer;
  static std::unique_ptr<engine::Scene> sceneWithInt(const GameContext& context, int page);
  static std::unique_ptr<DevelopFoodLayer> createScene(const GameContext& context);
  static std::unique_ptr<DevelopFoodLayer> createWithInt(const GameContext& context, int page);
  DevelopFoodLayer* initWithInt(int page);

  // A cell's picture or button; the tag is the perfume.
  void showFood(engine::Node* sender);

  const char* className() const override { return "DevelopFoodLayer"; }

 protected:
  void rememberPage(int page) override;
  void putCell(int food, int level, engine::Vec2 at) override;
  void startTutorial() override;
  void toPage(int page) const override;
  const char* hintKey() const override;
};
