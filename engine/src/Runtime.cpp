/*
 * Converts seconds since the epoch to local calendar time through localtime_r.
 */
#include "engine/Runtime.h"

namespace engine {

std::tm Runtime::localTime(int64_t t) {
  time_t tt = static_cast<time_t>(t);
  std::tm out{};
  localtime_r(&tt, &out);
  return out;
}

}  // namespace engine
