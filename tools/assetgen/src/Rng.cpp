/*
 * Advances a 64-bit state and scrambles it into each result; each helper draws exactly one value,
 * so the order of calls decides who gets which number.
 */
#include "Rng.h"

std::uint64_t Rng::next() {
  state_ += 0x9E3779B97F4A7C15ull;
  std::uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

double Rng::unit() {
  // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53, so 1 is never
  // reached.
  return static_cast<double>(next() >> 11) / 9007199254740992.0;
}

double Rng::range(double lo, double hi) {
  return lo + (hi - lo) * unit();
}

// n must be above 0, or the remainder divides by zero.
int Rng::below(int n) {
  return static_cast<int>(next() % static_cast<std::uint64_t>(n));
}

bool Rng::chance(double p) {
  return unit() < p;
}
