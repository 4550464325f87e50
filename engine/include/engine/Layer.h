#pragma once

#include <memory>

#include "engine/Node.h"

namespace engine {

// A container with its anchor at the bottom-left corner, as big as the
// canvas when made from the resources.
class Layer : public Node {
 public:
  explicit Layer(Size size);
  static std::unique_ptr<Layer> create(const Resources& resources);
  const char* className() const override { return "Layer"; }
};

}  // namespace engine
