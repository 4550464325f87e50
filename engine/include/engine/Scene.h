#pragma once

#include <memory>

#include "engine/Node.h"

namespace engine {

// The root of what the director shows; as big as the canvas.
class Scene : public Node {
 public:
  Scene();
  static std::unique_ptr<Scene> create();
  const char* className() const override { return "Scene"; }
};

}  // namespace engine
