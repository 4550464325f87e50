/*
 * Picks an absolute base folder from the environment, the home folder or the account entry, makes
 * the game's folder inside it and returns the file's path, or an empty string that callers must
 * check for.
 */
#include "SaveLocation.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Log.h"

namespace {

// Null, empty and relative values all become an empty path, so callers need only one test.
std::filesystem::path absolute(const char* value) {
  if (!value || !*value) return {};
  std::filesystem::path path(value);
  return path.is_absolute() ? path : std::filesystem::path();
}

std::filesystem::path homeFolder() {
  if (std::filesystem::path home = absolute(std::getenv("HOME")); !home.empty()) return home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  // A missing account returns 0 with `found` null, so both are tested.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found) return {};
  // pw_dir points into `buffer`, so it is copied into a path before the buffer goes.
  return absolute(found->pw_dir);
}

}  // namespace

std::string SaveLocation::userPath() {
  return userFile("XDG_DATA_HOME", ".local/share", "save.db");
}

std::string SaveLocation::windowSizePath() {
  return userFile("XDG_CONFIG_HOME", ".config", "window-size");
}

std::string SaveLocation::userFile(const char* xdgVar, const char* homeDefault, const char* file) {
  namespace fs = std::filesystem;
  fs::path base;
  // A relative XDG folder is ignored, as the XDG rules say; without HOME the
  // account's own home folder is used, never a folder others can write.
  if (fs::path xdg = absolute(std::getenv(xdgVar)); !xdg.empty()) {
    base = xdg;
  } else if (fs::path home = homeFolder(); !home.empty()) {
    base = home / homeDefault;
  } else {
    engine::logLine(std::string("SaveLocation: no home folder and no absolute $") + xdgVar +
                    " to keep " + file + " in");
    return {};
  }
  fs::path dir = base / "broody";
  std::error_code ec;
  // An existing directory is no error, so later runs pass here too.
  fs::create_directories(dir, ec);
  if (ec) {
    engine::logLine("SaveLocation: cannot make " + dir.string() + ": " + ec.message());
    return {};
  }
  return (dir / file).string();
}
