/*
 * Draws a filled rectangle the size of the layer. The constructor splits its colour into RGB and
 * opacity, while draw() takes the tint and opacity from the context it is given.
 */
#include "engine/LayerColor.h"

#include "engine/Renderer.h"
#include "engine/Resources.h"

namespace engine {

LayerColor::LayerColor(Color4B color, Size size) : Layer(size) {
  setColor({color.r, color.g, color.b});
  setOpacity(color.a);
}

std::unique_ptr<LayerColor> LayerColor::create(const Resources& resources, Color4B color) {
  return std::make_unique<LayerColor>(color, resources.getCanvasSize());
}

std::unique_ptr<LayerColor> LayerColor::create(Color4B color, float width, float height) {
  return std::make_unique<LayerColor>(color, Size(width, height));
}

void LayerColor::draw(const DrawContext& ctx) {
  if (!ctx.renderer || ctx.opacity == 0) return;
  Size s = getContentSize();
  Vec2 p0 = ctx.transform.apply({0, 0}), p1 = ctx.transform.apply({s.width, 0});
  Vec2 p2 = ctx.transform.apply({0, s.height}), p3 = ctx.transform.apply({s.width, s.height});
  // Two triangles sharing the p1-p2 diagonal cover the quad; transforming each corner separately
  // preserves rotation and skew.
  ctx.renderer->drawTriangles({p0, p1, p2, p1, p3, p2},
                              {ctx.color.r, ctx.color.g, ctx.color.b, ctx.opacity});
}

}  // namespace engine
