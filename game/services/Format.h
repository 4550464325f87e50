#pragma once

#include <string>

namespace ui {

// printf-style formatting into a text of whatever length it takes: the
// numbers and names on screen ("No.%03d", "%d / %d"), picture names
// ("food%d.png") and text keys ("chara%d"). The compiler checks the arguments
// against the pattern. It sits with the services, which make text keys and
// picture names too; its namespace is the screen kit's, where most callers are.
std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));

}  // namespace ui
