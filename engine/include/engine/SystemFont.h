#pragma once

namespace engine {

// The font path the game's labels ask for, as on its phones. The text
// backends map it to the font the machine has (Noto Sans CJK here).
inline constexpr const char* kSystemFont = "/system/fonts/DroidSans.ttf";

}  // namespace engine
