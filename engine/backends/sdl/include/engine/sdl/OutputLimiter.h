#pragma once

#include <cstddef>

namespace engine::sdl {

// Keeps the mixer's output under full scale, however many sounds pile up.
// The mixer sums in floating point, so the sum can go past 1.0; before it
// reaches the device (which would clip it hard, a crackle) this limiter
// lowers the gain at once to bring the loudest sample of a frame down to the
// ceiling, and lets the gain recover slowly once the pile-up is over. No
// sample leaves it past the ceiling, and a mix that stays under it passes
// through untouched.
class OutputLimiter {
 public:
  // The highest level the output reaches: -1 dBFS.
  static constexpr float kCeiling = 0.891f;

  // Samples interleaved in frames of `channels` at `rate` frames a second.
  OutputLimiter(int channels, int rate);

  // Limits `count` samples (whole frames) in place.
  void process(float* samples, size_t count);

  // The gain applied to the last frame (1 when nothing was limited).
  float gain() const { return gain_; }

 private:
  int channels_;
  // How much the gain comes back each frame.
  float recovery_;
  float gain_ = 1.0f;
};

}  // namespace engine::sdl
