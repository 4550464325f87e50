/*
 * Runs per-frame updates and named timers for nodes. tick walks updates_ first and then timers_,
 * skipping nodes that are not running. Removal marks entries dead, and compact erases them once no
 * walk is in progress. Entries hold plain Node pointers that tick follows, so a node must be
 * unscheduled before it is destroyed.
 */
#include "engine/Scheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"

namespace engine {

namespace {
const char* const kUpdateName = "update";
}

// The counter is shared by all schedulers, so that entries taken over by adopt can be ordered
// against the ones already here.
uint64_t Scheduler::nextOrder() {
  static uint64_t counter = 0;
  return ++counter;
}

// A second call for the same node does nothing. Dead entries do not count, so a node removed and
// added again during a walk gets a new entry at the end.
void Scheduler::scheduleUpdate(Node* target) {
  for (auto& e : updates_)
    if (e.alive && e.target == target) return;
  updates_.push_back(
      {target, kUpdateName, [target](float dt) { target->update(dt); }, 0, 0, true, nextOrder()});
}

void Scheduler::unscheduleUpdate(Node* target) {
  for (auto& e : updates_)
    if (e.target == target) e.alive = false;
  compact();
}

void Scheduler::schedule(Node* target, std::function<void(float)> callback, const std::string& name,
                         float interval) {
  for (auto& e : timers_) {
    // Scheduling a live name again swaps callback and interval but keeps the elapsed time and the
    // place in the order.
    if (e.alive && e.target == target && e.name == name) {
      e.callback = std::move(callback);
      e.interval = interval;
      return;
    }
  }
  timers_.push_back({target, name, std::move(callback), interval, 0, true, nextOrder()});
}

void Scheduler::unschedule(Node* target, const std::string& name) {
  for (auto& e : timers_)
    if (e.target == target && e.name == name) e.alive = false;
  compact();
}

bool Scheduler::isScheduled(const Node* target, const std::string& name) const {
  for (const auto& e : timers_)
    if (e.alive && e.target == target && e.name == name) return true;
  return false;
}

void Scheduler::unscheduleAll(Node* target) {
  for (auto& e : updates_)
    if (e.target == target) e.alive = false;
  for (auto& e : timers_)
    if (e.target == target) e.alive = false;
  compact();
}

// Moves the live entries over with their elapsed time and order, leaving the other scheduler
// empty. The other one must not be inside its own tick.
void Scheduler::adopt(Scheduler& other) {
  auto take = [this](std::vector<Entry>& from, std::vector<Entry>& into) {
    for (Entry& e : from) {
      if (!e.alive) continue;
      // Sorting is needed just when an older entry lands behind a newer one.
      if (!into.empty() && into.back().order > e.order) unsorted_ = true;
      into.push_back(std::move(e));
    }
    from.clear();
  };
  take(other.updates_, updates_);
  take(other.timers_, timers_);
  compact();
}

void Scheduler::compact() {
  // Erasing or sorting now would shift the indexes tick is using. The dead marks and unsorted_
  // stay set until its closing call.
  if (iterating_ > 0) return;
  auto dead = [](const Entry& e) { return !e.alive; };
  updates_.erase(std::remove_if(updates_.begin(), updates_.end(), dead), updates_.end());
  timers_.erase(std::remove_if(timers_.begin(), timers_.end(), dead), timers_.end());
  if (unsorted_) {
    unsorted_ = false;
    auto byOrder = [](const Entry& a, const Entry& b) { return a.order < b.order; };
    std::stable_sort(updates_.begin(), updates_.end(), byOrder);
    std::stable_sort(timers_.begin(), timers_.end(), byOrder);
  }
}

void Scheduler::tick(float dt) {
  ++iterating_;
  // Indexes, not iterators: callbacks may schedule more (appended, first run
  // next frame) or unschedule (marked dead, removed after the walk).
  size_t count = updates_.size();
  for (size_t i = 0; i < count; ++i) {
    if (!updates_[i].alive || !updates_[i].target->isRunning()) continue;
    // Called through a copy, because the callback may grow the vector or replace its own entry
    // while it runs.
    auto cb = updates_[i].callback;
    cb(dt);
  }
  count = timers_.size();
  for (size_t i = 0; i < count; ++i) {
    // This reference may dangle once a callback has added a timer, so nothing reads e after the
    // call.
    Entry& e = timers_[i];
    if (!e.alive || !e.target->isRunning()) continue;
    if (e.interval <= 0) {
      auto cb = e.callback;
      cb(dt);
      continue;
    }
    e.elapsed += dt;
    if (e.elapsed < e.interval) continue;
    // With an interval of 0.5 and 1.7 elapsed, this leaves 1.2 and the fmod 0.2: one call, and the
    // timer keeps its phase.
    e.elapsed -= e.interval;
    // A stall longer than two intervals drops the backlog instead of firing
    // a burst of catch-up calls.
    if (e.elapsed >= e.interval) e.elapsed = std::fmod(e.elapsed, e.interval);
    float interval = e.interval;
    auto cb = e.callback;
    // Timers with an interval receive that interval, not the real time since their last call.
    cb(interval);
  }
  --iterating_;
  compact();
}

}  // namespace engine
