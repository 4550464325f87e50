#pragma once

#include <memory>
#include <vector>

#include "engine/Action.h"

namespace engine {

class Node;

// Runs every node's actions once per frame, in the order they were started.
// Actions may start or stop others while they run: the lists are never
// changed while being walked.
class ActionManager {
 public:
  Action* addAction(std::unique_ptr<Action> action, Node* target);
  void removeAction(Action* action);
  void removeAllActionsFromTarget(Node* target);
  size_t numberOfRunningActionsInTarget(const Node* target) const;
  void tick(float dt);

 private:
  struct Running {
    std::unique_ptr<Action> action;
    Node* target;
    bool alive;
  };
  void compact();
  std::vector<Running> actions_;
  int iterating_ = 0;
};

}  // namespace engine
