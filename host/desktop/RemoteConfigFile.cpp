#include "desktop/RemoteConfigFile.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "engine/Log.h"

std::vector<RemoteConfigFile::Entry> RemoteConfigFile::parse(const std::string& text) {
  std::vector<Entry> entries;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    const char* begin = line.data() + start;
    const char* end = line.data() + line.size();
    Entry e;
    auto [after, ec] = std::from_chars(begin, end, e.type);
    bool separated = after == end || *after == ' ' || *after == '\t';
    if (ec != std::errc() || !separated) {
      engine::logLine("remote config: line " + std::to_string(number) + " skipped: " + line);
      continue;
    }
    if (after != end) e.value.assign(after + 1, end);
    entries.push_back(std::move(e));
  }
  return entries;
}

std::vector<RemoteConfigFile::Entry> RemoteConfigFile::load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    engine::logLine("remote config: cannot read " + path);
    return {};
  }
  std::ostringstream text;
  text << in.rdbuf();
  return parse(text.str());
}
