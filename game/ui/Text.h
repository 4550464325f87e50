#pragma once

#include <string>

class GameContext;

namespace ui {

// The text of a key in the texts of a context; the key itself when it has
// none.
std::string text(const GameContext& context, const char* key);
// The same in the running game's context, for what is built without one.
std::string text(const char* key);

}  // namespace ui
