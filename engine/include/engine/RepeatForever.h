#pragma once

#include <memory>

#include "engine/Action.h"
#include "engine/IntervalAction.h"

namespace engine {

// Runs an interval action again and again; never done. Each run starts with
// the time the previous one overran, so a cycle keeps its length whatever the
// frame times. Stopping it stops the running inner action.
class RepeatForever : public Action {
 public:
  explicit RepeatForever(std::unique_ptr<IntervalAction> inner);
  // Null when there is no inner action.
  static std::unique_ptr<RepeatForever> create(std::unique_ptr<IntervalAction> inner);

  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override { return false; }
  void stop() override;
  std::unique_ptr<Action> clone() const override;

 private:
  std::unique_ptr<IntervalAction> inner_;
};

}  // namespace engine
