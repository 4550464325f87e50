#pragma once

#include <functional>
#include <optional>

#include "engine/Geometry.h"
#include "services/GameContext.h"

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

// The field's buttons at the bottom: the five main-menu items with their
// badges, the coin counter, and after the tutorial the mini menu beside it
// (recommended app, the series' page, sharing). The badges count what waits
// on the other screens.
class FieldMenus {
 public:
  using Pressed = std::function<void(engine::Node*)>;

  // Adds the menus, held by "menu_holder", to `layer`; the main menu's items
  // (tags 0..4) call `onMenu`, the mini menu's (tags 0..2) `onMiniMenu`.
  void build(const GameContext& context, engine::Node* layer, engine::Size visible,
             float bottomBlank, bool tutorialDone, Pressed onMenu, Pressed onMiniMenu);
  // Counts again what the badges show.
  void refreshBadges();
  // The coin counter, named "coin_label", shows `balance`.
  void showCoins(int balance);
  // Out of the way for a picture of the visitors alone.
  void hide();

 private:
  // The context it was built with, whose saved values it shows.
  std::optional<GameContext> context_;
  // A red badge with its white count.
  struct Badge {
    engine::Sprite* sprite = nullptr;
    engine::Label* count = nullptr;
  };
  // Adds a hidden badge at (x, y) on `item`.
  static Badge addBadge(engine::Resources& resources, engine::Node* item, float x, float y);
  // Shows `count` on `badge`, or hides it at 0.
  static void show(const Badge& badge, int count);
  void buildMiniMenu(engine::Resources& resources, engine::Node* holder, engine::Node* coinFrame,
                     Pressed onMiniMenu);

  engine::Node* holder_ = nullptr;
  Badge develop_;
  Badge collection_;
  engine::Label* coins_ = nullptr;
  engine::Sprite* newIcon_ = nullptr;
  engine::Sprite* recommendBadge_ = nullptr;
};
