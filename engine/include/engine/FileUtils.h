#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Finds asset files through an ordered list of search roots and reads them.
class FileUtils {
 public:
  void setSearchPaths(std::vector<std::string> roots) { roots_ = std::move(roots); }
  void addSearchPath(const std::string& root) { roots_.push_back(root); }
  const std::vector<std::string>& getSearchPaths() const { return roots_; }

  // The first root holding the name, as a full path; an absolute name that
  // exists is its own answer. Empty when nothing is found.
  std::string fullPathForFilename(const std::string& name) const;
  bool isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }
  // The whole file, or nothing when it is missing or unreadable.
  std::optional<std::string> readFile(const std::string& name) const;
  // The file as text; empty when it is missing.
  std::string getStringFromFile(const std::string& name) const;

  // Whether every asset is there to be found. On a disk they all are; a
  // page downloads what its title needs first and the rest while the title
  // shows, and answers through the check it sets here.
  void setArrivalCheck(std::function<bool()> arrived) { arrived_ = std::move(arrived); }
  bool allArrived() const { return !arrived_ || arrived_(); }

 private:
  std::vector<std::string> roots_;
  std::function<bool()> arrived_;
};

}  // namespace engine
