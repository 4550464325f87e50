#include "engine/FrameServices.h"

#include "engine/Node.h"

namespace engine {

FrameServices::~FrameServices() {
  clearRetired();
}

void FrameServices::retire(std::unique_ptr<Node> node) {
  if (node) retired_.push_back(std::move(node));
}

void FrameServices::clearRetired() {
  // A node going away may retire others as it goes: swap first.
  while (!retired_.empty()) {
    std::vector<std::unique_ptr<Node>> going;
    going.swap(retired_);
  }
}

}  // namespace engine
