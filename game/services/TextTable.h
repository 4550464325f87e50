#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// Key-to-text entries read from a strings file: one entry a line, written
// "key" = "text"; with the line rules below.
class TextTable {
 public:
  // One line: its key and text, or nothing when the line holds no entry.
  static std::optional<std::pair<std::string, std::string>> parseLine(std::string_view line);
  // Adds every entry of a whole file; a key already present keeps its text.
  void load(const std::string& fileText);
  // The text stays at the same address for the table's life.
  const std::string* find(const std::string& key) const;
  bool empty() const { return entries_.empty(); }
  size_t size() const { return entries_.size(); }

 private:
  std::map<std::string, std::string> entries_;
};
