#pragma once

#include <ctime>
#include <filesystem>
#include <string>

// Where a desktop player's pictures go and where the game captures its
// screenshots before saving them.
class PictureFolder {
 public:
  // The pictures folder as the desktop defines it: XDG_PICTURES_DIR from
  // user-dirs.dirs in $XDG_CONFIG_HOME (else ~/.config), else that variable
  // from the environment, else ~/Pictures; empty when none is known.
  static std::filesystem::path userFolder();
  // A writable place for the game's screen capture: the user's cache folder
  // ($XDG_CACHE_HOME, else ~/.cache) under broody/, else a folder of the
  // process's own made in the temp folder; empty when there is none.
  static std::string screenshotPath();
  // Copies source into folder (created when missing) as
  // "broody-YYYYMMDD-HHMMSS.png" in local time, or with "-2", "-3"... before
  // the extension when that name is taken: a saved picture (or a link) is
  // never overwritten, and a failed write leaves nothing behind. The saved
  // path, or empty (one log line).
  static std::string save(const std::filesystem::path& source, const std::filesystem::path& folder,
                          std::time_t when);
};
