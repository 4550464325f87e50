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
  int64_t now() override {
    // Whole seconds, rounded down also for negative offsets.
    int64_t whole = nanos_ / kNanos;
    if (nanos_ % kNanos < 0) --whole;
    return seconds_ + whole;
  }
  uint32_t random() override { return static_cast<uint32_t>(rng_()); }

  void setNow(int64_t t) {
    seconds_ = t;
    nanos_ = 0;
  }
  // Kept in whole nanoseconds, so sixty frames of 1/60 s make one second
  // exactly, however far the clock is from the epoch.
  void advance(double seconds) { nanos_ += std::llround(seconds * 1e9); }
  void seed(uint32_t s) { rng_.seed(s); }

 private:
  static constexpr int64_t kNanos = 1000000000;
  int64_t seconds_;
  int64_t nanos_ = 0;
  std::mt19937 rng_;
};

}  // namespace engine
