/*
 * Saves pictures and texts under a root folder, noting failures in one lasting flag, so callers
 * may ignore single results and ask once at the end.
 */
#include "AssetWriter.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

AssetWriter::AssetWriter(std::string root, bool picturesOnly)
    : root_(std::move(root)), picturesOnly_(picturesOnly) {
  std::filesystem::create_directories(root_);
}

bool AssetWriter::image(const std::string& path, const Image& img) {
  const bool saved = img.save(root_ + "/" + path);
  if (!saved) {
    std::fprintf(stderr, "assetgen: cannot write %s/%s\n", root_.c_str(), path.c_str());
    ok_ = false;
  }
  // Recorded even when saving failed, so imageCount counts attempts.
  entries_.push_back({path, img.width(), img.height()});
  return saved;
}

bool AssetWriter::text(const std::string& path, const std::string& content) {
  if (picturesOnly_) {
    // Skipping counts as success, so callers need no special case.
    return true;
  }
  std::ofstream out(root_ + "/" + path, std::ios::binary);
  out << content;
  if (!out) {
    std::fprintf(stderr, "assetgen: cannot write %s/%s\n", root_.c_str(), path.c_str());
    ok_ = false;
    return false;
  }
  return true;
}

bool AssetWriter::manifest() {
  // Paths compare as plain text: food10.png comes before food2.png.
  std::sort(entries_.begin(), entries_.end(),
            [](const Entry& a, const Entry& b) { return a.path < b.path; });
  std::string s;
  for (const Entry& e : entries_) {
    s += e.path + "\t" + std::to_string(e.width) + "\t" + std::to_string(e.height) + "\n";
  }
  return text("manifest.tsv", s);
}
