#pragma once

#include <memory>

#include "engine/Node.h"

namespace engine {

// The root of what the director shows; as big as the canvas.
class Scene : public Node {
 public:
  explicit Scene(Size canvas);
  static std::unique_ptr<Scene> create(const Resources& resources);
  const char* className() const override { return "Scene"; }
};

}  // namespace engine
