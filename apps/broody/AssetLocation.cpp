/*
 * Tests for manifest.tsv under the install prefix to choose the resource folder; a failed lookup
 * of the process's own path or a missing manifest ends in the caller's built-in folder.
 */
#include "AssetLocation.h"

#include <filesystem>

std::string AssetLocation::forExecutable(const std::string& executable,
                                         const std::string& builtIn) {
  namespace fs = std::filesystem;
  if (executable.empty()) return builtIn;
  fs::path installed = fs::path(executable).parent_path().parent_path() / "share" / "broody";
  std::error_code ec;
  // The error_code form makes a missing or unreadable path count as "not installed" instead of
  // throwing.
  if (fs::is_regular_file(installed / "manifest.tsv", ec)) return installed.string();
  return builtIn;
}

std::string AssetLocation::forThisProcess(const std::string& builtIn) {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return forExecutable(ec ? std::string() : self.string(), builtIn);
}
