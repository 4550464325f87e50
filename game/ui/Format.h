#pragma once

#include <string>

namespace ui {

// printf-style formatting into a text of whatever length it takes: the
// numbers and names on screen ("No.%03d", "%d / %d") and picture names
// ("food%d.png"). The compiler checks the arguments against the pattern.
std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));

}  // namespace ui
