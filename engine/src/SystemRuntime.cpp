#include "engine/SystemRuntime.h"

#include <stdlib.h>

#include <ctime>

namespace engine {

int64_t SystemRuntime::now() {
  return static_cast<int64_t>(std::time(nullptr));
}

uint32_t SystemRuntime::random() {
  return arc4random();
}

}  // namespace engine
