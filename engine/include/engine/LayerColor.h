#pragma once

#include <memory>

#include "engine/Layer.h"

namespace engine {

// A layer filled with one colour; the alpha is the node's opacity.
class LayerColor : public Layer {
 public:
  LayerColor(Color4B color, Size size);
  // A colour over the whole canvas, or a rectangle of it.
  static std::unique_ptr<LayerColor> create(const Resources& resources, Color4B color);
  static std::unique_ptr<LayerColor> create(Color4B color, float width, float height);
  void draw(const DrawContext& ctx) override;
  const char* className() const override { return "LayerColor"; }
};

}  // namespace engine
