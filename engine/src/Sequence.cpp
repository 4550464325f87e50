/*
 * Plays a list of interval actions one after another as a single interval action. The constructor
 * records where each child begins; update turns the overall fraction into a time, finishes the
 * children which that time has passed and advances the one it falls in. current_ and
 * currentStarted_ keep the place between updates, so startWithTarget resets them for a new run.
 */
#include "engine/Sequence.h"

#include <algorithm>
#include <utility>

#include "engine/Log.h"

namespace engine {

namespace {
double totalDuration(const std::vector<std::unique_ptr<IntervalAction>>& actions) {
  double total = 0;
  for (const auto& a : actions) total += a->getDuration();
  return total;
}
}  // namespace

Sequence::Sequence(std::vector<std::unique_ptr<IntervalAction>> actions)
    : IntervalAction(totalDuration(actions)), actions_(std::move(actions)) {
  starts_.reserve(actions_.size());
  double start = 0;
  for (const auto& a : actions_) {
    starts_.push_back(start);
    start += a->getDuration();
  }
}

std::unique_ptr<Sequence> Sequence::create(std::vector<std::unique_ptr<IntervalAction>> actions) {
  // The constructor reads every element's duration, so nulls are refused first.
  for (const auto& a : actions) {
    if (!a) {
      logLine("Sequence: a null action in the list");
      return nullptr;
    }
  }
  return std::make_unique<Sequence>(std::move(actions));
}

void Sequence::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  current_ = 0;
  currentStarted_ = false;
}

// Durations 1 and 3 at t = 0.5 give now = 2: the first child gets update(1), the second (2 - 1) /
// 3.
void Sequence::update(float t) {
  double now = static_cast<double>(t) * getDuration();
  while (current_ < actions_.size()) {
    IntervalAction& a = *actions_[current_];
    if (!currentStarted_) {
      a.startWithTarget(target_);
      currentStarted_ = true;
    }
    double start = starts_[current_];
    double duration = a.getDuration();
    // Children of no duration skip the division, and t = 1 finishes the rest whatever now rounds
    // to.
    if (duration > 0 && t < 1 && now < start + duration - kEndSlack) {
      a.update(static_cast<float>(std::max(0.0, now - start) / duration));
      return;
    }
    a.update(1);
    // A callback may have stopped this sequence (and with it this action).
    if (!target_) return;
    a.stop();
    currentStarted_ = false;
    ++current_;
  }
}

void Sequence::stop() {
  if (currentStarted_) actions_[current_]->stop();
  currentStarted_ = false;
  IntervalAction::stop();
}

std::unique_ptr<IntervalAction> Sequence::cloneInterval() const {
  std::vector<std::unique_ptr<IntervalAction>> copies;
  copies.reserve(actions_.size());
  for (const auto& a : actions_) copies.push_back(a->cloneInterval());
  return std::make_unique<Sequence>(std::move(copies));
}

}  // namespace engine
