#pragma once

namespace engine {

// One accelerometer reading, in units of g.
struct Acceleration {
  double x = 0;
  double y = 0;
  double z = 0;
  double timestamp = 0;
};

}  // namespace engine
