#pragma once

#include <optional>
#include <string>

#include "ScriptJson.h"

namespace engine {
class Node;
}

// Nodes as the script driver prints them: class, name, tag, z, visible,
// opacity, x, y, anchor, width, height, scale, world (the content rectangle on
// the canvas: x, y, w, h), text for labels, frame for sprites and nine-slice
// sprites (the frame name, or the image's name for a whole image), then
// children in draw order.
class NodeJson {
 public:
  enum class Extra { Children, Shown };
  static Json of(const engine::Node& node, Extra extra);
  // The node's value for a `find` kind (text, name, frame, tag); nothing when
  // the node has no such value (a layer has no text).
  static std::optional<std::string> field(const engine::Node& node, const std::string& kind);
};
