#include "SaveLocation.h"

#include <cstdlib>
#include <filesystem>

#include "engine/Log.h"

std::string SaveLocation::userPath() {
  namespace fs = std::filesystem;
  fs::path base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = fs::path(home) / ".local" / "share";
  } else {
    base = fs::temp_directory_path();
  }
  fs::path dir = base / "broody";
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    engine::logLine("SaveLocation: cannot make " + dir.string() + ": " + ec.message());
    return {};
  }
  return (dir / "save.db").string();
}
