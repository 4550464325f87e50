#pragma once

#include <memory>

#include "engine/Scene.h"
#include "scenes/perfume/FoodListLayer.h"

// The perfume selection: a developed perfume is set on the field with one
// tap of its button, and its picture opens its detail.
class ChangeFoodLayer : public FoodListLayer {
 public:
  using FoodListLayer::FoodListLayer;
  static std::unique_ptr<engine::Scene> sceneWithInt(const GameContext& context, int page);
  static std::unique_ptr<ChangeFoodLayer> createScene(const GameContext& context);
  static std::unique_ptr<ChangeFoodLayer> createWithInt(const GameContext& context, int page);
  ChangeFoodLayer* initWithInt(int page);

  // A cell's set button; the tag is the perfume.
  void changeFood(engine::Node* sender);
  // A cell's picture; the tag is the perfume.
  void showFood(engine::Node* sender);

  const char* className() const override { return "ChangeFoodLayer"; }

 protected:
  void rememberPage(int page) override;
  void putCell(int food, int level, engine::Vec2 at) override;
  void startTutorial() override;
  void toPage(int page) const override;
  const char* hintKey() const override;

 private:
  int onField_ = 1;
};
