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
  // Local time of a moment, in the process's time zone.
  static std::tm localTime(int64_t t);
  static double timeDifference(int64_t later, int64_t earlier) {
    return std::difftime(static_cast<time_t>(later), static_cast<time_t>(earlier));
  }
};

}  // namespace engine
