#include "engine/Runtime.h"

#include <atomic>
#include <limits>

namespace engine {

namespace {

// The clock time the zone was last read at.
std::atomic<int64_t> g_zoneReadAt{INT64_MIN};
constexpr int64_t kZoneReadEvery = 60;

}  // namespace

std::tm Runtime::localTime(int64_t t) {
  // localtime_r reads the time zone once per process; a player who travels
  // or changes the zone while the game runs gets the new one within a
  // minute of the clock (a clock set back reads it again too).
  int64_t readAt = g_zoneReadAt.load(std::memory_order_relaxed);
  if (t >= readAt + kZoneReadEvery || t < readAt) {
    tzset();
    g_zoneReadAt.store(t, std::memory_order_relaxed);
  }
  // Where time_t has 32 bits (32-bit ARM phones) it ends in January 2038 and
  // begins in December 1901. Between 1901 and 2099 the calendar repeats every
  // 28 years, weekdays and leap days in step, so a moment outside is read as
  // the same moment whole cycles nearer and the years are put back: the time
  // of day and the date come out right (past 2099 the time of day still
  // does, away from a summer-time change).
  constexpr int64_t kCycle = int64_t{10227} * 86400;
  constexpr int64_t kFirst = std::numeric_limits<time_t>::min();
  constexpr int64_t kLast = std::numeric_limits<time_t>::max();
  int64_t cycles = 0;
  if (t > kLast) cycles = (t - kLast - 1) / kCycle + 1;
  if (t < kFirst) cycles = -((kFirst - t - 1) / kCycle + 1);
  std::tm out{};
  // A year no int holds has no local time to give.
  if (cycles > std::numeric_limits<int>::max() / 28 ||
      cycles < std::numeric_limits<int>::min() / 28)
    return out;
  time_t tt = static_cast<time_t>(t - cycles * kCycle);
  if (localtime_r(&tt, &out)) out.tm_year += static_cast<int>(cycles * 28);
  return out;
}

}  // namespace engine
