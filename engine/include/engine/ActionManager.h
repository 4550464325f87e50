#pragma once

#include <cstdint>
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
  // Takes over every action of another manager (one that held a node's
  // actions before it first entered a tree). Actions keep the order in which
  // they were started across all managers, as if started here; taken over
  // while this one runs, they first step in the next frame.
  void adopt(ActionManager& other);
  void tick(float dt);

 private:
  struct Running {
    std::unique_ptr<Action> action;
    Node* target;
    bool alive;
    uint64_t order;
  };
  static uint64_t nextOrder();
  void compact();
  std::vector<Running> actions_;
  int iterating_ = 0;
  bool unsorted_ = false;
};

}  // namespace engine
