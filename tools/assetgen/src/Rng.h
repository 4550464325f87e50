#pragma once

#include <cstdint>

// A small generator of our own (SplitMix64), so that the same seed gives the
// same pictures with every compiler and standard library.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}

  std::uint64_t next();
  // Uniform in [0, 1).
  double unit();
  // Uniform in [lo, hi).
  double range(double lo, double hi);
  // Uniform integer in [0, n).
  int below(int n);
  bool chance(double p);

 private:
  std::uint64_t state_;
};
