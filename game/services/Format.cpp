#include "services/Format.h"

#include <cstdarg>
#include <cstdio>

namespace ui {

std::string format(const char* pattern, ...) {
  // Most texts fit the stack buffer and are formatted once; a longer one is
  // formatted again into a string of its length.
  char buffer[256];
  va_list args;
  va_start(args, pattern);
  va_list again;
  va_copy(again, args);
  int n = std::vsnprintf(buffer, sizeof buffer, pattern, args);
  va_end(args);
  std::string out;
  if (n > 0 && static_cast<size_t>(n) < sizeof buffer) {
    out.assign(buffer, static_cast<size_t>(n));
  } else if (n > 0) {
    out.resize(static_cast<size_t>(n));
    std::vsnprintf(out.data(), out.size() + 1, pattern, again);
  }
  va_end(again);
  return out;
}

}  // namespace ui
