/*
 * Formats in two passes: vsnprintf first measures the text, then fills a string of that size from
 * the copied argument list, since the first pass uses up the original; an empty or failed result
 * gives an empty string.
 */
#include "ui/Format.h"

#include <cstdarg>
#include <cstdio>

namespace ui {

std::string format(const char* pattern, ...) {
  va_list args;
  va_start(args, pattern);
  va_list again;
  va_copy(again, args);
  int n = std::vsnprintf(nullptr, 0, pattern, args);
  va_end(args);
  std::string out;
  if (n > 0) {
    out.resize(static_cast<size_t>(n));
    std::vsnprintf(out.data(), out.size() + 1, pattern, again);
  }
  va_end(again);
  return out;
}

}  // namespace ui
