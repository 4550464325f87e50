#pragma once

#include <memory>
#include <type_traits>
#include <vector>

#include "engine/IntervalAction.h"

namespace engine {

// Runs actions one after another. Time left over when one ends goes to the
// next in the same step, so zero-duration actions (callbacks) run in the step
// where the action before them ends.
class Sequence : public IntervalAction {
 public:
  explicit Sequence(std::vector<std::unique_ptr<IntervalAction>> actions);
  // Null when one of the actions is null.
  static std::unique_ptr<Sequence> create(std::vector<std::unique_ptr<IntervalAction>> actions);
  template <typename... A>
  static std::unique_ptr<Sequence> create(std::unique_ptr<A>... actions) {
    static_assert((std::is_base_of_v<IntervalAction, A> && ...));
    std::vector<std::unique_ptr<IntervalAction>> list;
    list.reserve(sizeof...(A));
    (list.push_back(std::move(actions)), ...);
    return create(std::move(list));
  }

  void startWithTarget(Node* target) override;
  // Progress is forward only: every action before the one that t falls in
  // gets its end (update(1)) and its stop, in order.
  void update(float t) override;
  void stop() override;
  std::unique_ptr<IntervalAction> cloneInterval() const override;

 private:
  std::vector<std::unique_ptr<IntervalAction>> actions_;
  // Start time of each action within the sequence.
  std::vector<double> starts_;
  size_t current_ = 0;
  bool currentStarted_ = false;
};

}  // namespace engine
