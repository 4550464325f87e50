/*
 * Turns engine nodes into JSON objects and single values into text for pattern matching. Both of()
 * and field() get label text and frame names from the same two helpers, so a node that find
 * matches by text or frame prints that same value. of() either recurses through the children or
 * adds one "shown" flag, depending on Extra.
 */
#include "NodeJson.h"

#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

using engine::Node;

namespace {

// Null means the node is not a label, which keeps a label with empty text apart from a node that
// has no text at all.
const std::string* labelText(const Node& node) {
  auto* label = dynamic_cast<const engine::Label*>(&node);
  return label ? &label->getString() : nullptr;
}

// Sprites and nine-slice sprites show a frame of a sheet or a whole image.
const std::string* frameName(const Node& node) {
  const engine::SpriteFrame* frame = nullptr;
  if (auto* sprite = dynamic_cast<const engine::Sprite*>(&node)) {
    frame = sprite->getSpriteFrame().get();
  } else if (auto* panel = dynamic_cast<const engine::Scale9Sprite*>(&node)) {
    frame = panel->getSpriteFrame().get();
  }
  return frame ? &frame->name : nullptr;
}

}  // namespace

Json NodeJson::of(const Node& node, Extra extra) {
  engine::Size size = node.getContentSize();
  // The content rectangle starts at (0, 0) in the node's own space, so position, scale and anchor
  // enter through the transform alone.
  engine::Rect world =
      node.getNodeToWorldTransform().applyToRect(engine::Rect(0, 0, size.width, size.height));
  auto number = ScriptJson::number;
  Json out = {
      {"class", node.className()},
      {"name", node.getName()},
      {"tag", node.getTag()},
      {"z", node.getLocalZOrder()},
      {"visible", node.isVisible()},
      {"opacity", static_cast<int>(node.getOpacity())},
      {"x", number(node.getPositionX())},
      {"y", number(node.getPositionY())},
      {"anchor", {number(node.getAnchorPoint().x), number(node.getAnchorPoint().y)}},
      {"width", number(size.width)},
      {"height", number(size.height)},
      {"scale", {number(node.getScaleX()), number(node.getScaleY())}},
      {"world",
       {number(world.origin.x), number(world.origin.y), number(world.size.width),
        number(world.size.height)}},
  };
  if (const std::string* text = labelText(node)) out["text"] = *text;
  if (const std::string* frame = frameName(node)) out["frame"] = *frame;
  // A node printed with "shown" gets no "children" key, so a flat list of matches does not repeat
  // whole subtrees.
  if (extra == Extra::Shown) {
    out["shown"] = node.isShown();
  } else {
    // The reference points into out, so no other key may be added to out while the loop fills it.
    Json& children = out["children"] = Json::array();
    for (const Node* child : node.sortedChildren()) children.push_back(of(*child, extra));
  }
  return out;
}

std::optional<std::string> NodeJson::field(const Node& node, const std::string& kind) {
  if (kind == "name") return node.getName();
  // The tag becomes decimal text so that the same patterns work on it as on names.
  if (kind == "tag") return std::to_string(node.getTag());
  if (kind == "text") {
    if (const std::string* text = labelText(node)) return *text;
    return std::nullopt;
  }
  if (kind == "frame") {
    if (const std::string* frame = frameName(node)) return *frame;
  }
  // A sprite without a frame, a node of another class and an unknown kind all end here with no
  // value.
  return std::nullopt;
}
