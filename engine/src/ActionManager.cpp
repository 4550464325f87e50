/*
 * Runs the actions attached to nodes. Each record pairs an owned action with a raw target pointer,
 * an alive flag and a start number, and tick steps the live records in vector order. Removal only
 * marks a record dead and stops its action; compact erases it later, once no tick is walking the
 * vector. Thanks to that, an action's step may add or remove actions, its own included.
 */
#include "engine/ActionManager.h"

#include <algorithm>

#include "engine/Node.h"

namespace engine {

// The counter is shared by all managers, so records that adopt brings together can be compared by
// age.
uint64_t ActionManager::nextOrder() {
  static uint64_t counter = 0;
  return ++counter;
}

Action* ActionManager::addAction(std::unique_ptr<Action> action, Node* target) {
  if (!action || !target) return nullptr;
  Action* raw = action.get();
  actions_.push_back({std::move(action), target, true, nextOrder()});
  // The record is stored before the action starts, and raw stays good even if the vector grows
  // meanwhile.
  raw->startWithTarget(target);
  return raw;
}

void ActionManager::removeAction(Action* action) {
  for (auto& r : actions_) {
    if (r.alive && r.action.get() == action) {
      // Marked dead before stop, so a nested removal does not stop it twice.
      r.alive = false;
      r.action->stop();
    }
  }
  compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  for (auto& r : actions_) {
    if (r.alive && r.target == target) {
      r.alive = false;
      r.action->stop();
    }
  }
  compact();
}

size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
  return static_cast<size_t>(
      std::count_if(actions_.begin(), actions_.end(),
                    [target](const auto& r) { return r.alive && r.target == target; }));
}

void ActionManager::adopt(ActionManager& other) {
  for (Running& r : other.actions_) {
    if (!r.alive) continue;
    // With own orders 1 and 4, adopting 2 and 3 gives 1, 4, 2, 3; 4 > 2 sets the flag and compact
    // sorts them back.
    if (!actions_.empty() && actions_.back().order > r.order) unsorted_ = true;
    actions_.push_back(std::move(r));
  }
  other.actions_.clear();
  compact();
}

void ActionManager::compact() {
  // Erasing or sorting now would shift the indices tick is using; the tick's own compact does the
  // work afterwards.
  if (iterating_ > 0) return;
  actions_.erase(
      std::remove_if(actions_.begin(), actions_.end(), [](const Running& r) { return !r.alive; }),
      actions_.end());
  if (unsorted_) {
    unsorted_ = false;
    std::stable_sort(actions_.begin(), actions_.end(),
                     [](const Running& a, const Running& b) { return a.order < b.order; });
  }
}

void ActionManager::tick(float dt) {
  ++iterating_;
  // Actions added during this pass lie beyond count and get their first step on the next tick.
  size_t count = actions_.size();
  for (size_t i = 0; i < count; ++i) {
    if (!actions_[i].alive || !actions_[i].target->isRunning()) continue;
    Action* a = actions_[i].action.get();
    a->step(dt);
    // The step may have stopped this very action (or added others, which
    // may have moved the vector): look it up by index again.
    Running& r = actions_[i];
    if (r.alive && a->isDone()) {
      r.alive = false;
      a->stop();
    }
  }
  --iterating_;
  compact();
}

}  // namespace engine
