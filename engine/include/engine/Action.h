#pragma once

#include <memory>

namespace engine {

class Node;

// Something that changes a node over time. step() receives frame times; an
// action is done when isDone() says so and is then removed by the manager.
class Action {
 public:
  virtual ~Action() = default;
  // Called once when the action starts on its target.
  virtual void startWithTarget(Node* target) { target_ = target; }
  virtual void step(float dt) = 0;
  virtual bool isDone() const = 0;
  // Called when the action is removed before it finished (or after).
  virtual void stop() { target_ = nullptr; }
  // A fresh copy in its initial state, used by repeats and sequences.
  virtual std::unique_ptr<Action> clone() const = 0;
  Node* getTarget() const { return target_; }

 protected:
  Node* target_ = nullptr;
};

}  // namespace engine
