#pragma once

#include <memory>

#include "bridge/GameHost.h"
#include "engine/Scene.h"
#include "scenes/perfume/PerfumeLayer.h"

namespace engine {
class Menu;
class Node;
}  // namespace engine

// One monster's page of the picture book: its figure, name, rank, the times
// it visits, how many the player owns and has broken, its description and
// its favourite perfume, which can be set on the field from here. Opening it
// marks the monster as seen.
class CharaDetailLayer : public PerfumeLayer {
 public:
  using PerfumeLayer::PerfumeLayer;
  static std::unique_ptr<engine::Scene> sceneWithInt(const GameContext& context, int chara);
  static std::unique_ptr<CharaDetailLayer> createScene(const GameContext& context);
  static std::unique_ptr<CharaDetailLayer> create(const GameContext& context) {
    return createScene(context);
  }
  static std::unique_ptr<CharaDetailLayer> createWithInt(const GameContext& context, int chara);
  CharaDetailLayer* initWithInt(int chara);

  // The first perfume whose visitors include the monster; perfume 1 when
  // none does.
  static int favouriteFood(int chara);

  // The favourite perfume's panel: asks whether to set it on the field.
  void changeFood(engine::Node* sender);
  void goBack(engine::Node* sender) override;
  // The screenshot share button.
  void share(engine::Node* sender);

  int getChara() const { return chara_; }
  int getFavouriteFood() const { return food_; }
  engine::Menu* getBottomMenu() const { return bottomMenu_; }

  const char* className() const override { return "CharaDetailLayer"; }

  // Dialog types this screen reads back.
  static constexpr int kAskChange = 1;
  static constexpr int kChanged = 2;

 protected:
  // The detail opens only after the tutorial and gives no hints.
  const char* hintKey() const override { return nullptr; }
  void onModalChoice(int type, int selected) override;
  void updateWithoutDialog() override;

 private:
  void putFacts(float r);
  void putFavourite(float r);
  void putBottomMenu(float w, float d);
  static void leaveBigBanner(const GameHost& host);

  int chara_ = 1;
  int food_ = 1;
  bool noticePending_ = false;
  engine::Menu* bottomMenu_ = nullptr;
};
