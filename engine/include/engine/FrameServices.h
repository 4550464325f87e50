#pragma once

#include <memory>
#include <vector>

#include "engine/ActionManager.h"
#include "engine/EventDispatcher.h"
#include "engine/Scheduler.h"

namespace engine {

class Node;

// What the frame offers the nodes of a running tree: the scheduler, the
// actions, the input dispatcher and the end-of-frame deletion of removed
// nodes. The director owns it and hands it to the root of each tree it runs
// (the scene, the notification node); a node takes it from its parent when
// it enters and keeps a weak reference, so a node that outlives the director
// finds nothing to unregister from instead of bringing a director back.
class FrameServices {
 public:
  Scheduler scheduler;
  ActionManager actions;
  EventDispatcher events;

  // Destroys a removed node at the end of this frame.
  void retire(std::unique_ptr<Node> node);
  // The end of the frame: the retired nodes go.
  void clearRetired();

  ~FrameServices();

 private:
  std::vector<std::unique_ptr<Node>> retired_;
};

}  // namespace engine
