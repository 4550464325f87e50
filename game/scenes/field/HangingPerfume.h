#pragma once

#include "engine/Geometry.h"
#include "services/GameContext.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// The perfume set on the field, hanging on its chain from the board under the
// curtain. Tilting the device swings it against the tilt.
class HangingPerfume {
 public:
  // The holder's x on the board at rest.
  static constexpr float kRestX = 94;
  static constexpr float kY = 50;

  // Hangs the board with perfume `food` from `curtain`, its holder named
  // "food_holder".
  void build(const GameContext& context, engine::Node* curtain, engine::Size visible, float adjustY,
             int food);
  // Follows the device's tilt in x, -1..1 (further is taken as 1).
  void tilt(double x);

  double angle() const { return angle_; }

 private:
  engine::Sprite* holder_ = nullptr;
  // Degrees; 0 hangs straight down.
  double angle_ = 0;
};
