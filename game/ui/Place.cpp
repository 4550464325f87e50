/*
 * Builds nodes from loose parameters and moves each finished one into its parent, which owns it
 * from then on. The pointers handed back are therefore borrowed, good for further changes only
 * while the node stays in the tree. Nodes that need a picture are given up before anything reaches
 * the parent, so a failed call leaves the tree as it was.
 */
#include "ui/Place.h"

#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/Sprite.h"
#include "services/Helper.h"
#include "ui/TintedButton.h"

engine::Label* Place::label(engine::Node* parent, const std::string& text, float size,
                            engine::Color3B color, engine::Vec2 anchor, engine::Vec2 at, int z,
                            float width, engine::TextHAlignment align) {
  auto label = Helper::makeLabel(text, size, color, align, width);
  label->setAnchorPoint(anchor);
  label->setPosition(at);
  return parent->addChild(std::move(label), z);
}

engine::Sprite* Place::sprite(engine::Resources& resources, engine::Node* parent,
                              const std::string& image, engine::Vec2 anchor, engine::Vec2 at,
                              int z) {
  auto sprite = engine::Sprite::create(resources, image);
  if (!sprite) return nullptr;
  sprite->setAnchorPoint(anchor);
  sprite->setPosition(at);
  return parent->addChild(std::move(sprite), z);
}

engine::MenuItemSprite* Place::button(engine::Resources& resources, engine::Node* parent,
                                      const std::string& image, int tag,
                                      engine::MenuItem::Callback pressed, engine::Vec2 at, int z) {
  // Made before the menu, so a missing picture does not leave an empty menu in the parent.
  auto item = TintedButton::create(resources, image, tag, std::move(pressed));
  if (!item) return nullptr;
  auto menu = engine::Menu::create(resources);
  menu->setPosition(at);
  engine::MenuItemSprite* raw = menu->addChild(std::move(item));
  // The menu already stands at the asked point; the button sits at the menu's origin, or the
  // offset would count twice.
  raw->setPosition(0, 0);
  parent->addChild(std::move(menu), z);
  return raw;
}

engine::LayerColor* Place::color(engine::Node* parent, engine::Color4B color, float width,
                                 float height, engine::Vec2 at, int z) {
  auto layer = engine::LayerColor::create(color, width, height);
  layer->setPosition(at);
  return parent->addChild(std::move(layer), z);
}
