#include "ui/TintedButton.h"

#include "engine/MenuItemSprite.h"
#include "engine/Sprite.h"
#include "ui/Palette.h"

std::unique_ptr<engine::MenuItemSprite> TintedButton::create(const std::string& image,
                                                             engine::MenuItem::Callback pressed) {
  auto normal = engine::Sprite::create(image);
  auto tinted = engine::Sprite::create(image);
  if (!normal || !tinted) return nullptr;
  tinted->setColor(Palette::kPressedTint);
  return engine::MenuItemSprite::create(std::move(normal), std::move(tinted), std::move(pressed));
}

std::unique_ptr<engine::MenuItemSprite> TintedButton::create(const std::string& image, int tag,
                                                             engine::MenuItem::Callback pressed) {
  auto item = create(image, std::move(pressed));
  if (item) item->setTag(tag);
  return item;
}
