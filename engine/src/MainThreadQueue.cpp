#include "engine/MainThreadQueue.h"

#include <utility>

namespace engine {

void MainThreadQueue::post(std::function<void()> work) {
  std::lock_guard<std::mutex> hold(lock_);
  pending_.push_back(std::move(work));
}

void MainThreadQueue::drain() {
  // The work runs with the lock released, so it may post in turn.
  std::vector<std::function<void()>> work;
  {
    std::lock_guard<std::mutex> hold(lock_);
    work.swap(pending_);
  }
  for (auto& w : work) w();
}

}  // namespace engine
