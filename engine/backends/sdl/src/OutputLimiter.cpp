#include "engine/sdl/OutputLimiter.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

namespace {
// How long the gain takes to come back from nothing to full, in a straight
// line: slow enough that the gain does not follow the waveform (which would
// distort it) and quick enough that the music comes back up between taps.
constexpr float kRecoverySeconds = 0.25f;
}  // namespace

OutputLimiter::OutputLimiter(int channels, int rate)
    : channels_(std::max(channels, 1)),
      recovery_(1.0f / (kRecoverySeconds * float(std::max(rate, 1)))) {}

void OutputLimiter::process(float* samples, size_t count) {
  const size_t step = size_t(channels_);
  for (size_t frame = 0; frame + step <= count; frame += step) {
    float* s = samples + frame;
    float peak = 0;
    for (size_t c = 0; c < step; ++c) peak = std::max(peak, std::fabs(s[c]));
    gain_ = std::min(1.0f, gain_ + recovery_);
    // Attack at once: the frame's loudest sample lands on the ceiling (the
    // clamp only catches the rounding of the division).
    if (peak * gain_ > kCeiling) gain_ = kCeiling / peak;
    for (size_t c = 0; c < step; ++c) s[c] = std::clamp(s[c] * gain_, -kCeiling, kCeiling);
  }
}

}  // namespace engine::sdl
