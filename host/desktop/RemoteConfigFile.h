#pragma once

#include <string>
#include <vector>

// Remote configuration for a desktop player, from a text file: one value a
// line as "TYPE TEXT", TYPE a decimal int and TEXT the rest of the line after
// one blank (it may hold blanks itself, or be empty). Blank lines and lines
// starting with '#' are skipped.
class RemoteConfigFile {
 public:
  struct Entry {
    int type = 0;
    std::string value;
    bool operator==(const Entry&) const = default;
  };

  // A line that is not "TYPE TEXT" is skipped with one log line.
  static std::vector<Entry> parse(const std::string& text);
  // Reads and parses the file; nothing (one log line) when it cannot be read.
  static std::vector<Entry> load(const std::string& path);
};
