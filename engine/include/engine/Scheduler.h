#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Node;

// Per-node updates and named callbacks. Updates run first, then the named
// callbacks, each group in the order it was scheduled. Entries of nodes that
// are not in the running scene are kept but do not run.
class Scheduler {
 public:
  void scheduleUpdate(Node* target);
  void unscheduleUpdate(Node* target);
  // Scheduling a name again for the same node replaces its callback and interval.
  void schedule(Node* target, std::function<void(float)> callback, const std::string& name,
                float interval);
  void unschedule(Node* target, const std::string& name);
  bool isScheduled(const Node* target, const std::string& name) const;
  void unscheduleAll(Node* target);
  // Takes over every entry of another scheduler (one that held a node's
  // entries before it first entered a tree). Entries keep the order in which
  // they were asked for across all schedulers, as if made here; taken over
  // while this one runs, they first run in the next frame.
  void adopt(Scheduler& other);

  // An interval timer fires at most once a frame and keeps the time beyond its
  // interval, so a 1 s timer fed 0.3 s frames fires at 1.2 s, then at 2.1 s.
  void tick(float dt);

 private:
  struct Entry {
    Node* target;
    std::string name;
    std::function<void(float)> callback;
    float interval;
    float elapsed;
    bool alive;
    uint64_t order;
  };
  static uint64_t nextOrder();
  void compact();
  std::vector<Entry> updates_;
  std::vector<Entry> timers_;
  int iterating_ = 0;
  bool unsorted_ = false;
};

}  // namespace engine
