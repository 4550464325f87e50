#pragma once

#include <memory>
#include <vector>

#include "engine/Scene.h"
#include "scenes/perfume/PerfumeLayer.h"

namespace engine {
class MenuItemSprite;
class Node;
class Sprite;
}  // namespace engine

// One perfume's screen. Opened from the selection it sets the perfume on the
// field; from the development list it levels a developed perfume up (and its
// picture offers to set it) or develops a new one, whose met required
// monsters fly into its frame before the development completes.
class FoodDetailLayer : public PerfumeLayer {
 public:
  using PerfumeLayer::PerfumeLayer;
  enum Mode { kChange = 1, kLevelUp = 2, kDevelop = 3 };

  static std::unique_ptr<engine::Scene> sceneWithInt(const GameContext& context, int food);
  static std::unique_ptr<FoodDetailLayer> createScene(const GameContext& context);
  static std::unique_ptr<FoodDetailLayer> createWithInt(const GameContext& context, int food);
  FoodDetailLayer* initWithInt(int food);

  // How many requirements each row holds: one row below five, else two, the
  // first of four from seven on and of three before.
  static std::vector<int> requirementRows(int count);
  // The centre x of entry i in a row of n on a canvas w wide.
  static float rowX(int index, int count, float width);

  // The right-hand button; its tag is the mode.
  void doSomething(engine::Node* sender);
  // The perfume's frame in the level-up mode: offers to set it on the field.
  void changeFood(engine::Node* sender);
  // A met monster's button; its tag is the monster.
  void showChara(engine::Node* sender);
  void goBack(engine::Node* sender) override;
  // One frame of the development's flight.
  void startDevelop(float dt);

  Mode getMode() const { return mode_; }
  bool isDeveloping() const { return developing_; }
  const std::vector<engine::Sprite*>& getFlyingIcons() const { return flying_; }
  engine::Node* getFoodFrame() const { return frame_; }
  // The right-hand button, hidden when it has nothing to do.
  engine::MenuItemSprite* getActionButton() const { return action_; }

  const char* className() const override { return "FoodDetailLayer"; }

  // Dialog types this screen reads back.
  static constexpr int kAskChange = 90;
  static constexpr int kChanged = 91;
  static constexpr int kLevelledUp = 10000;
  static constexpr int kDeveloped = 10001;

 protected:
  const char* hintKey() const override;
  void onModalChoice(int type, int selected) override;
  void updateWithoutDialog() override;

 private:
  void putFoodBlock(float w, float y0);
  void putMonsters(float w);
  void putRequirements(float w);
  void putTitleBar(const char* key, float w, float y);
  void putBottomButtons(float w, float b);
  void pointTutorialArrow(float h, float b, float y);
  void levelUp();
  void develop();
  void completeDevelopment();
  void notice(int type, const char* titleKey, const char* messageKey);

  int food_ = 1;
  int level_ = 0;
  int coin_ = 0;
  int requiredCoin_ = 0;
  Mode mode_ = kChange;
  bool materialsReady_ = false;
  bool developing_ = false;
  bool changed_ = false;
  std::vector<engine::Sprite*> flying_;
  engine::Node* frame_ = nullptr;
  engine::MenuItemSprite* action_ = nullptr;
};
