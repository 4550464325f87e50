#pragma once

#include <memory>

#include "engine/Node.h"

namespace engine {

// A canvas-sized container with its anchor at the bottom-left corner.
class Layer : public Node {
 public:
  Layer();
  static std::unique_ptr<Layer> create();
  const char* className() const override { return "Layer"; }
};

}  // namespace engine
