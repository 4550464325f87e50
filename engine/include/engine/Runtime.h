#pragma once

#include <cstdint>
#include <ctime>

namespace engine {

// The wall clock, local time and random numbers, behind one seam so tests and
// the script driver can set the clock and seed the randomness.
class Runtime {
 public:
  virtual ~Runtime() = default;
  // Seconds since the Unix epoch.
  virtual int64_t now() = 0;
  // A uniform 32-bit value.
  virtual uint32_t random() = 0;
  // Local time of a moment, in the process's time zone, for any year an int
  // holds, whether time_t has 64 bits or 32.
  static std::tm localTime(int64_t t);
  // Seconds from `earlier` to `later`, never through time_t, which has 32
  // bits on 32-bit ARM phones and would wrap past 2038.
  static double timeDifference(int64_t later, int64_t earlier) {
    return static_cast<double>(later) - static_cast<double>(earlier);
  }
};

}  // namespace engine
