#pragma once

#include <memory>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Node.h"

// Builds a column of nodes from the top down; each node keeps its distance
// from the top so the column can be placed once its full height is known.
class Column {
 public:
  explicit Column(float width) : width_(width) {}

  template <typename T>
  T* add(std::unique_ptr<T> node, float x, float depth, engine::Vec2 anchor, int order) {
    node->setAnchorPoint(anchor);
    T* raw = node.get();
    items_.push_back({std::move(node), x, depth, order});
    return raw;
  }
  // A centred element whose top sits at depth; returns the depth of its bottom.
  float stack(std::unique_ptr<engine::Node> node, float depth);
  // A thin grey rule across the column, 20 short of each side.
  void separator(float depth);
  // Moves every node into the container, whose height fixes where the top is.
  void placeInto(engine::Node* container, float height);

 private:
  struct Item {
    std::unique_ptr<engine::Node> node;
    float x;
    float depth;
    int order;
  };
  float width_;
  std::vector<Item> items_;
};
