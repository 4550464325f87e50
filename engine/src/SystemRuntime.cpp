#include "engine/SystemRuntime.h"

#include <stdlib.h>
#ifdef __EMSCRIPTEN__
#include <unistd.h>
#endif

#include <ctime>

namespace engine {

int64_t SystemRuntime::now() {
  return static_cast<int64_t>(std::time(nullptr));
}

uint32_t SystemRuntime::random() {
#ifdef __EMSCRIPTEN__
  // The browser build's C library has no arc4random; getentropy draws from
  // the browser's own cryptographic source, as arc4random would.
  uint32_t value = 0;
  getentropy(&value, sizeof value);
  return value;
#else
  return arc4random();
#endif
}

}  // namespace engine
