#pragma once

#include <cmath>
#include <random>

#include "engine/Runtime.h"

namespace engine {

// A clock that moves only when told and a seeded generator: the same script
// or test gives the same game every time.
class ManualRuntime : public Runtime {
 public:
  explicit ManualRuntime(int64_t start = 1700000000, uint32_t seed = 1)
      : seconds_(start), rng_(seed) {}
  int64_t now() override { return seconds_; }
  uint32_t random() override { return static_cast<uint32_t>(rng_()); }

  void setNow(int64_t t) {
    seconds_ = t;
    nanos_ = 0;
  }
  // Whole seconds plus nanoseconds (0 up to a second), so sixty frames of
  // 1/60 s make one second exactly, however far the clock is from the epoch.
  void advance(double seconds) {
    double whole = std::floor(seconds);
    seconds_ += static_cast<int64_t>(whole);
    nanos_ += std::llround((seconds - whole) * 1e9);
    seconds_ += nanos_ / kNanos;
    nanos_ %= kNanos;
  }
  void seed(uint32_t s) { rng_.seed(s); }

 private:
  static constexpr int64_t kNanos = 1000000000;
  int64_t seconds_;
  int64_t nanos_ = 0;
  std::mt19937 rng_;
};

}  // namespace engine
