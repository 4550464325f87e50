#include "engine/Runtime.h"

#include <atomic>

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
  time_t tt = static_cast<time_t>(t);
  std::tm out{};
  localtime_r(&tt, &out);
  return out;
}

}  // namespace engine
