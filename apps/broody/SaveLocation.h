#pragma once

#include <string>

// Where a player's save lives: $XDG_DATA_HOME/broody/save.db, by default
// ~/.local/share/broody/save.db.
class SaveLocation {
 public:
  // Makes the directory; empty (with one log line) when it cannot.
  static std::string userPath();
};
