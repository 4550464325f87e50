/*
 * Resolves a name to an existing regular file, trying the roots in order unless the name is
 * absolute, and reads it whole as bytes through that same lookup.
 */
#include "engine/FileUtils.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

namespace fs = std::filesystem;

std::string FileUtils::fullPathForFilename(const std::string& name) const {
  if (name.empty()) return {};
  std::error_code ec;
  fs::path p(name);
  if (p.is_absolute()) return fs::is_regular_file(p, ec) ? name : std::string();
  for (const std::string& root : roots_) {
    fs::path candidate = fs::path(root) / p;
    // Earlier roots shadow later ones.
    if (fs::is_regular_file(candidate, ec)) return candidate.string();
  }
  return {};
}

std::optional<std::string> FileUtils::readFile(const std::string& name) const {
  std::string path = fullPathForFilename(name);
  if (path.empty()) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  // An empty file sets failbit on out, not on in, so it still returns an empty string rather than
  // nullopt.
  out << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return out.str();
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
  return readFile(name).value_or(std::string());
}

}  // namespace engine
