#pragma once

#include <string>
#include <vector>

// Rows of a tab-separated text file; blank lines and lines starting with '#'
// are skipped.
class TsvTable {
 public:
  // False when the file cannot be read.
  bool load(const std::string& path);
  const std::vector<std::vector<std::string>>& rows() const { return rows_; }

 private:
  std::vector<std::vector<std::string>> rows_;
};
