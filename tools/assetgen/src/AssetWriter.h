#pragma once

#include <string>
#include <vector>

#include "Image.h"

// Writes the generated files under one folder and remembers every picture for
// the manifest (path, width, height), which tests read to check the pictures.
// A writer of pictures only (the 2x and 3x folders, whose pictures stand for
// the 1x ones under the same names) leaves out every text: the sheets' frame
// lists, the tables and the manifest are the 1x folder's.
class AssetWriter {
 public:
  explicit AssetWriter(std::string root, bool picturesOnly = false);

  // Saves a picture at a path relative to the root; false on a write error.
  bool image(const std::string& path, const Image& img);
  bool text(const std::string& path, const std::string& content);
  // Writes manifest.tsv: one line per picture, sorted by path.
  bool manifest();
  bool ok() const { return ok_; }
  int imageCount() const { return static_cast<int>(entries_.size()); }

 private:
  struct Entry {
    std::string path;
    int width;
    int height;
  };
  std::string root_;
  bool picturesOnly_;
  std::vector<Entry> entries_;
  bool ok_ = true;
};
