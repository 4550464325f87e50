/*
 * Gathers nodes with depths counted down from the top, and placeInto turns them into positions
 * counted up from the container's bottom.
 */
#include "ui/Column.h"

#include "engine/DrawNode.h"

float Column::stack(std::unique_ptr<engine::Node> node, float depth) {
  float h = node->getContentSize().height;
  add(std::move(node), width_ / 2, depth, {0.5f, 1}, 2);
  return depth + h;
}

void Column::separator(float depth) {
  auto bar = engine::DrawNode::create();
  float half = (width_ - 40) / 2;
  bar->drawSolidRect({-half, -1}, {half, 1}, {100, 100, 100, 255});
  bar->setName("separator");
  add(std::move(bar), width_ / 2, depth, {0.5f, 0.5f}, 1);
}

void Column::placeInto(engine::Node* container, float height) {
  for (auto& item : items_) {
    item.node->setPosition(item.x, height - item.depth);
    container->addChild(std::move(item.node), item.order);
  }
  // The nodes have moved out, leaving null pointers behind, so the emptied items go too.
  items_.clear();
}
