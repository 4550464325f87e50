/*
 * Draws a rectangle of the node's content size, filled with its displayed colour and opacity.
 */
#include "engine/LayerColor.h"

#include "engine/Renderer.h"

namespace engine {

std::unique_ptr<LayerColor> LayerColor::create(Color4B color) {
  auto l = std::make_unique<LayerColor>();
  l->setColor({color.r, color.g, color.b});
  // The alpha is kept as node opacity, which is what draw receives through the context.
  l->setOpacity(color.a);
  return l;
}

std::unique_ptr<LayerColor> LayerColor::create(Color4B color, float width, float height) {
  auto l = create(color);
  l->setContentSize(Size(width, height));
  return l;
}

void LayerColor::draw(const DrawContext& ctx) {
  if (!ctx.renderer || ctx.opacity == 0) return;
  Size s = getContentSize();
  // Each corner is transformed on its own, so a rotated or skewed layer keeps its shape; the two
  // triangles share the diagonal p1 to p2.
  Vec2 p0 = ctx.transform.apply({0, 0}), p1 = ctx.transform.apply({s.width, 0});
  Vec2 p2 = ctx.transform.apply({0, s.height}), p3 = ctx.transform.apply({s.width, s.height});
  ctx.renderer->drawTriangles({p0, p1, p2, p1, p3, p2},
                              {ctx.color.r, ctx.color.g, ctx.color.b, ctx.opacity});
}

}  // namespace engine
