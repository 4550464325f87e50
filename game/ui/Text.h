#pragma once

#include <string>

namespace ui {

// The text of a key in the device language; the key itself when it has none.
std::string text(const char* key);

}  // namespace ui
