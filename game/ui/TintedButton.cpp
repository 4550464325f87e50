/*
 * Makes the two faces of a button from the same image and joins them into one menu item. The
 * tagged and the captioned forms go through the plain create and add to the item it returns,
 * passing a null on to the caller.
 */
#include "ui/TintedButton.h"

#include "engine/MenuItemSprite.h"
#include "engine/Sprite.h"
#include "ui/Palette.h"
#include "ui/Place.h"

std::unique_ptr<engine::MenuItemSprite> TintedButton::create(engine::Resources& resources,
                                                             const std::string& image,
                                                             engine::MenuItem::Callback pressed) {
  auto normal = engine::Sprite::create(resources, image);
  auto tinted = engine::Sprite::create(resources, image);
  if (!normal || !tinted) return nullptr;
  tinted->setColor(Palette::kPressedTint);
  return engine::MenuItemSprite::create(std::move(normal), std::move(tinted), std::move(pressed));
}

std::unique_ptr<engine::MenuItemSprite> TintedButton::create(engine::Resources& resources,
                                                             const std::string& image, int tag,
                                                             engine::MenuItem::Callback pressed) {
  auto item = create(resources, image, std::move(pressed));
  if (item) item->setTag(tag);
  return item;
}

std::unique_ptr<engine::MenuItemSprite> TintedButton::withCaption(
    engine::Resources& resources, const std::string& image, const std::string& caption, float size,
    engine::MenuItem::Callback pressed, float inset) {
  auto item = create(resources, image, std::move(pressed));
  if (!item) return nullptr;
  engine::Size box = item->getContentSize();
  // The caption is a child of the item, so half the item's size is its centre. An inset of 20 on a
  // button 200 wide wraps the text at 180; an inset of 0 passes a width of 0, which means no
  // wrapping at all.
  Place::label(item.get(), caption, size, Palette::kBlack, {0.5f, 0.5f},
               {box.width / 2, box.height / 2}, 1, inset > 0 ? box.width - inset : 0);
  return item;
}
