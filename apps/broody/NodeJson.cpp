#include "NodeJson.h"

#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

using engine::Node;

namespace {

const std::string* labelText(const Node& node) {
  auto* label = dynamic_cast<const engine::Label*>(&node);
  return label ? &label->getString() : nullptr;
}

const std::string* frameName(const Node& node) {
  auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
  if (!sprite || !sprite->getSpriteFrame()) return nullptr;
  return &sprite->getSpriteFrame()->name;
}

}  // namespace

void NodeJson::write(JsonWriter& out, const Node& node, Extra extra) {
  engine::Size size = node.getContentSize();
  engine::Rect world =
      node.getNodeToWorldTransform().applyToRect(engine::Rect(0, 0, size.width, size.height));
  out.beginObject();
  out.key("class").value(node.className());
  out.key("name").value(node.getName());
  out.key("tag").value(node.getTag());
  out.key("z").value(node.getLocalZOrder());
  out.key("visible").value(node.isVisible());
  out.key("opacity").value(static_cast<int>(node.getOpacity()));
  out.key("x").value(node.getPositionX());
  out.key("y").value(node.getPositionY());
  out.key("anchor")
      .beginArray()
      .value(node.getAnchorPoint().x)
      .value(node.getAnchorPoint().y)
      .endArray();
  out.key("width").value(size.width);
  out.key("height").value(size.height);
  out.key("scale").beginArray().value(node.getScaleX()).value(node.getScaleY()).endArray();
  out.key("world")
      .beginArray()
      .value(world.origin.x)
      .value(world.origin.y)
      .value(world.size.width)
      .value(world.size.height)
      .endArray();
  if (const std::string* text = labelText(node)) out.key("text").value(*text);
  if (const std::string* frame = frameName(node)) out.key("frame").value(*frame);
  if (extra == Extra::Shown) {
    out.key("shown").value(node.isShown());
  } else {
    out.key("children").beginArray();
    for (const Node* child : node.sortedChildren()) write(out, *child, extra);
    out.endArray();
  }
  out.endObject();
}

std::optional<std::string> NodeJson::field(const Node& node, const std::string& kind) {
  if (kind == "name") return node.getName();
  if (kind == "tag") return std::to_string(node.getTag());
  if (kind == "text") {
    if (const std::string* text = labelText(node)) return *text;
    return std::nullopt;
  }
  if (kind == "frame") {
    if (const std::string* frame = frameName(node)) return *frame;
  }
  return std::nullopt;
}
