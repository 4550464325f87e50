#pragma once

#include <memory>

#include "engine/MenuItem.h"

namespace engine {

// A menu item drawn by two nodes, usually sprites: the normal one, and the
// pressed one shown instead while a touch is held on the item. Both become
// children of the item with their bottom-left corner at its origin; the item
// takes the normal node's content size.
class MenuItemSprite : public MenuItem {
 public:
  // Null (with a log line) without a normal node; without a pressed node the
  // normal one stays shown while pressed.
  static std::unique_ptr<MenuItemSprite> create(std::unique_ptr<Node> normal,
                                                std::unique_ptr<Node> pressed, Callback callback);

  Node* getNormalImage() const { return normal_; }
  Node* getSelectedImage() const { return pressed_; }

  void selected() override;
  void unselected() override;
  const char* className() const override { return "MenuItemSprite"; }

 private:
  Node* adopt(std::unique_ptr<Node> image);

  Node* normal_ = nullptr;
  Node* pressed_ = nullptr;
};

}  // namespace engine
