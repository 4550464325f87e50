/*
 * Splits a text file into rows of tab-separated fields, held until the next successful open.
 */
#include "TsvTable.h"

#include <fstream>

bool TsvTable::load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return false;
  }
  rows_.clear();
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') {
      continue;
    }
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
      const size_t tab = line.find('\t', start);
      // Empty fields are kept, so a tab at the line's end adds one: "a", tab, tab gives three
      // fields.
      fields.push_back(
          line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
      if (tab == std::string::npos) {
        break;
      }
      start = tab + 1;
    }
    rows_.push_back(std::move(fields));
  }
  return true;
}
