#pragma once

#include "engine/Geometry.h"

class GameContext;

namespace engine {
class Label;
class LayerColor;
class Node;
}  // namespace engine

// The band across the empty field after the tutorial, asking the player to
// wait for the next visitors.
class PleaseWaitBand {
 public:
  // Adds the band, named "please_wait", hidden to `layer`; its words depend
  // on how many monsters perfume `food` draws.
  void build(const GameContext& context, engine::Node* layer, engine::Size visible,
             float bottomBlank, int food);
  bool shown() const;
  void setShown(bool shown);

 private:
  engine::LayerColor* panel_ = nullptr;
  engine::Label* label_ = nullptr;
};
