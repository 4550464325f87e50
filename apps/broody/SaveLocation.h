#pragma once

#include <string>

// Where a player's things live: the save in $XDG_DATA_HOME/broody/save.db
// (by default ~/.local/share/broody/save.db), the window's size in
// $XDG_CONFIG_HOME/broody/window-size (by default ~/.config/broody/).
class SaveLocation {
 public:
  // Each makes its directory; empty (with one log line) when it cannot.
  static std::string userPath();
  static std::string windowSizePath();

 private:
  // FILE in broody/ under $XDG_VAR, else under ~/HOME_DEFAULT, else under the
  // temporary folder.
  static std::string userFile(const char* xdgVar, const char* homeDefault, const char* file);
};
