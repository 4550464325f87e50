/*
 * Shows a menu item as one of two child images, normal or pressed. Both are children of the item,
 * which keeps plain pointers to them, and selected and unselected swap their visibility. The
 * pressed image is optional; the normal one is required, and creation returns null without it.
 */
#include "engine/MenuItemSprite.h"

#include "engine/Log.h"

namespace engine {

std::unique_ptr<MenuItemSprite> MenuItemSprite::create(std::unique_ptr<Node> normal,
                                                       std::unique_ptr<Node> pressed,
                                                       Callback callback) {
  if (!normal) {
    logLine("MenuItemSprite: no normal image");
    return nullptr;
  }
  auto item = std::make_unique<MenuItemSprite>();
  // The normal image sets the touchable size. It is read before the image is moved into the item.
  item->setContentSize(normal->getContentSize());
  item->normal_ = item->adopt(std::move(normal));
  item->pressed_ = item->adopt(std::move(pressed));
  if (item->pressed_) item->pressed_->setVisible(false);
  item->setCallback(std::move(callback));
  return item;
}

Node* MenuItemSprite::adopt(std::unique_ptr<Node> image) {
  if (!image) return nullptr;
  // With a zero anchor and position, both images cover the item from its own origin.
  image->setAnchorPoint({0, 0});
  image->setPosition(0, 0);
  return addChild(std::move(image));
}

void MenuItemSprite::selected() {
  MenuItem::selected();
  // Without a pressed image the normal one has to stay visible, or the item would vanish while
  // held.
  if (!pressed_) return;
  normal_->setVisible(false);
  pressed_->setVisible(true);
}

void MenuItemSprite::unselected() {
  MenuItem::unselected();
  if (!pressed_) return;
  normal_->setVisible(true);
  pressed_->setVisible(false);
}

}  // namespace engine
