/*
 * Works out folders from environment variables and copies a picture into one under a name made
 * from the time. The lookups fall through from the most specific setting to a general default, and
 * an empty path stands for "not known". save takes such an empty path too and answers it with a
 * log line and an empty string.
 */
#include "desktop/PictureFolder.h"

#include <cstdlib>
#include <optional>
#include <system_error>

#include "desktop/UserDirsFile.h"
#include "engine/Log.h"

namespace fs = std::filesystem;

namespace {

// Enough for many saves within one second; past that something is wrong.
constexpr int kMaxSuffix = 1000;

// An unset variable and an empty one give the same empty path, so callers need only one test.
fs::path envPath(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? fs::path(value) : fs::path();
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
    // An existing folder is no error, so ec is set only when the folder cannot be had, and the
    // temp folder takes over.
    if (!ec) return (folder / "screenshot.png").string();
  }
  fs::path temp = fs::temp_directory_path(ec);
  if (ec) temp = "/tmp";
  return (temp / "broody-screenshot.png").string();
}

std::string PictureFolder::save(const fs::path& source, const fs::path& folder, std::time_t when) {
  std::error_code ec;
  if (folder.empty()) {
    engine::logLine("pictures: no pictures folder (HOME is not set)");
    return {};
  }
  if (!fs::is_regular_file(source, ec)) {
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
  // The first try has no number: "broody-20300102-030405.png", then "broody-20300102-030405-2.png"
  // and so on up to -1000.
  for (int n = 1; n <= kMaxSuffix; ++n) {
    std::string file = stem;
    if (n > 1) {
      file += '-';
      file += std::to_string(n);
    }
    file += ".png";
    fs::path target = folder / file;
    // copy_file without overwrite fails on an existing name, which also
    // keeps two savers from taking the same one.
    if (fs::copy_file(source, target, fs::copy_options::none, ec)) return target.string();
    // Only a taken name is worth another try; a full disk, say, would fail for the next name as
    // well.
    if (ec != std::errc::file_exists) {
      engine::logLine("pictures: cannot save " + target.string() + ": " + ec.message());
      return {};
    }
  }
  engine::logLine("pictures: every name for " + stem + " is taken");
  return {};
}
