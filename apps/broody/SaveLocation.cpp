/*
 * Builds the paths of the player's save and window size in a broody folder, which it creates under
 * the first base that is set and not empty, or under the temporary folder.
 */
#include "SaveLocation.h"

#include <cstdlib>
#include <filesystem>

#include "engine/Log.h"

std::string SaveLocation::userPath() {
  return userFile("XDG_DATA_HOME", ".local/share", "save.db");
}

std::string SaveLocation::windowSizePath() {
  return userFile("XDG_CONFIG_HOME", ".config", "window-size");
}

std::string SaveLocation::userFile(const char* xdgVar, const char* homeDefault, const char* file) {
  namespace fs = std::filesystem;
  fs::path base;
  if (const char* xdg = std::getenv(xdgVar); xdg && *xdg) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = fs::path(home) / homeDefault;
  } else {
    base = fs::temp_directory_path();
  }
  fs::path dir = base / "broody";
  std::error_code ec;
  // With an error_code a failure is reported through ec, and a directory that already exists is no
  // error.
  fs::create_directories(dir, ec);
  if (ec) {
    engine::logLine("SaveLocation: cannot make " + dir.string() + ": " + ec.message());
    return {};
  }
  return (dir / file).string();
}
