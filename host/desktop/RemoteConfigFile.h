#pragma once

#include <cstddef>
#include <string>
#include <string_view>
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

  // A remote configuration is a handful of short lines. A file longer than
  // this (a device such as /dev/zero, a runaway log) is read only this far,
  // up to its last whole line.
  static constexpr std::size_t kMaxBytes = 64 * 1024;
  // How much of a skipped line the log shows.
  static constexpr std::size_t kMaxLoggedBytes = 80;

  // A line that is not "TYPE TEXT" is skipped with one log line, which shows
  // its start with control characters escaped.
  static std::vector<Entry> parse(std::string_view text);
  // Reads and parses the file; nothing (one log line) when it cannot be read,
  // one log line when it was cut at kMaxBytes.
  static std::vector<Entry> load(const std::string& path);
};
