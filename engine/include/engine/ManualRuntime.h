#pragma once

#include <random>

#include "engine/Runtime.h"

namespace engine {

// A clock that moves only when told and a seeded generator: the same script
// or test gives the same game every time.
class ManualRuntime : public Runtime {
 public:
  explicit ManualRuntime(int64_t start = 1700000000, uint32_t seed = 1)
      : now_(static_cast<double>(start)), rng_(seed) {}
  int64_t now() override { return static_cast<int64_t>(now_); }
  uint32_t random() override { return static_cast<uint32_t>(rng_()); }

  void setNow(int64_t t) { now_ = static_cast<double>(t); }
  // Fractions add up, so sixty frames of 1/60 s make one second.
  void advance(double seconds) { now_ += seconds; }
  void seed(uint32_t s) { rng_.seed(s); }

 private:
  double now_;
  std::mt19937 rng_;
};

}  // namespace engine
