#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work handed to the game's thread from any other. A host calls back on
// threads of its own, and what the game does then (saving a value) belongs
// on the game's thread, inside a frame, where nothing else touches the same
// state at once. post() may be called from any thread at any time; drain()
// runs on the game's thread at the start of each frame (Director::tick) and
// runs everything posted before it, in the order posted. Work posted while
// the queue drains, by the work itself or by another thread, waits for the
// next frame.
class MainThreadQueue {
 public:
  void post(std::function<void()> work);
  void drain();

 private:
  std::mutex lock_;
  std::vector<std::function<void()>> pending_;
};

}  // namespace engine
