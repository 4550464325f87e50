#pragma once

#include "engine/Geometry.h"

namespace engine {
class Label;
class Node;
class Resources;
class Sprite;
}  // namespace engine

// The player's coins on screen, grouped with commas ("1,234,567"), in one of
// two looks: the wide frame of the field and the perfume screens, or the
// menu header's box with the coin icon and the count at its right.
struct CoinCounter {
  // The frame's lower left corner stands at `at`.
  static CoinCounter putFramed(engine::Resources& resources, engine::Node* parent, engine::Vec2 at,
                               int z);
  // The box's lower right corner stands at `at`.
  static CoinCounter putBoxed(engine::Resources& resources, engine::Node* parent, engine::Vec2 at,
                              int z);

  // Shows the saved balance.
  void refresh() const;
  void show(int coins) const;

  // Both null when the frame picture is missing.
  engine::Sprite* frame = nullptr;
  engine::Label* count = nullptr;
};
