#include "desktop/PictureFolder.h"

#include <stdlib.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include "desktop/UserDirsFile.h"
#include "engine/Log.h"
#include "engine/NewFile.h"

namespace fs = std::filesystem;

namespace {

// Enough for many saves within one second; past that something is wrong.
constexpr int kMaxSuffix = 1000;

// A folder from the environment; a relative one is ignored, as the XDG rules say.
fs::path envPath(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !*value) return {};
  fs::path path(value);
  return path.is_absolute() ? path : fs::path();
}

}  // namespace

fs::path PictureFolder::userFolder() {
  fs::path home = envPath("HOME");
  fs::path config = envPath("XDG_CONFIG_HOME");
  if (config.empty() && !home.empty()) config = home / ".config";
  if (!config.empty()) {
    if (std::optional<fs::path> named =
            UserDirsFile::load(config / "user-dirs.dirs", "XDG_PICTURES_DIR", home))
      return *named;
  }
  fs::path xdg = envPath("XDG_PICTURES_DIR");
  // A relative value is passed over, since it would depend on the working directory.
  if (xdg.is_absolute()) return xdg;
  return home.empty() ? fs::path() : home / "Pictures";
}

std::string PictureFolder::screenshotPath() {
  fs::path cache = envPath("XDG_CACHE_HOME");
  if (cache.empty() && !envPath("HOME").empty()) cache = envPath("HOME") / ".cache";
  std::error_code ec;
  if (!cache.empty()) {
    fs::path folder = cache / "broody";
    fs::create_directories(folder, ec);
    if (!ec) return (folder / "screenshot.png").string();
  }
  // A shared temp folder gets a folder of this player's own, made once with
  // a fresh name: a fixed name there could be anyone's link.
  static const std::string own = [] {
    std::error_code error;
    fs::path temp = fs::temp_directory_path(error);
    if (error) temp = "/tmp";
    std::string pattern = (temp / "broody-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      engine::logLine("pictures: no folder of our own for the screen capture in " + temp.string());
      return std::string();
    }
    return (fs::path(pattern) / "screenshot.png").string();
  }();
  return own;
}

std::string PictureFolder::save(const fs::path& source, const fs::path& folder, std::time_t when) {
  std::error_code ec;
  if (folder.empty()) {
    engine::logLine("pictures: no pictures folder (HOME is not set)");
    return {};
  }
  std::ifstream in(source, std::ios::binary);
  std::string bytes(std::istreambuf_iterator<char>(in), {});
  if (!fs::is_regular_file(source, ec) || !in) {
    engine::logLine("pictures: nothing to save at " + source.string());
    return {};
  }
  fs::create_directories(folder, ec);
  if (ec) {
    engine::logLine("pictures: cannot create " + folder.string() + ": " + ec.message());
    return {};
  }
  std::tm local{};
  localtime_r(&when, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::string stem = std::string("broody-") + stamp;
  for (int n = 1; n <= kMaxSuffix; ++n) {
    std::string file = stem;
    if (n > 1) {
      file += '-';
      file += std::to_string(n);
    }
    file += ".png";
    fs::path target = folder / file;
    // A taken name (a link included) is never written through, and two
    // savers never take the same one.
    bool taken = false;
    if (engine::NewFile::create(target.string(), bytes, taken)) return target.string();
    if (!taken) return {};
  }
  engine::logLine("pictures: every name for " + stem + " is taken");
  return {};
}
