#pragma once

#include <string>

#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/MenuItem.h"
#include "engine/TextAlignment.h"

namespace engine {
class Label;
class LayerColor;
class MenuItemSprite;
class Node;
class Resources;
class Sprite;
}  // namespace engine

// Placement in one call: each builds a node, anchors and positions it, adds
// it to the parent at the given order and hands back a pointer to it (null
// when a picture is missing). Pictures are made with the resources handed
// in (a screen's context's).
class Place {
 public:
  Place() = delete;

  // A system-font label; a width above 0 wraps it.
  static engine::Label* label(engine::Node* parent, const std::string& text, float size,
                              engine::Color3B color, engine::Vec2 anchor, engine::Vec2 at, int z,
                              float width = 0,
                              engine::TextHAlignment align = engine::TextHAlignment::Center);
  static engine::Sprite* sprite(engine::Resources& resources, engine::Node* parent,
                                const std::string& image, engine::Vec2 anchor, engine::Vec2 at,
                                int z);
  // A tinted button alone in a menu standing at `at`; the button carries the tag.
  static engine::MenuItemSprite* button(engine::Resources& resources, engine::Node* parent,
                                        const std::string& image, int tag,
                                        engine::MenuItem::Callback pressed, engine::Vec2 at, int z);
  // A colour layer of the given size with its corner at `at`.
  static engine::LayerColor* color(engine::Node* parent, engine::Color4B color, float width,
                                   float height, engine::Vec2 at, int z);
};
