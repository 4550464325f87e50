#include "desktop/RemoteConfigFile.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/Log.h"

namespace {

// The start of a line as a log can show it: control bytes and the backslash
// as escapes, and at most kMaxLoggedBytes of it (not cutting a character).
std::string forLog(std::string_view line) {
  size_t shown = line.size();
  if (shown > RemoteConfigFile::kMaxLoggedBytes) {
    shown = RemoteConfigFile::kMaxLoggedBytes;
    while (shown > 0 && (static_cast<unsigned char>(line[shown]) & 0xC0) == 0x80) --shown;
  }
  std::string out;
  for (size_t i = 0; i < shown; ++i) {
    unsigned char c = static_cast<unsigned char>(line[i]);
    if (c == '\\') {
      out += "\\\\";
    } else if (c < 0x20 || c == 0x7F) {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    } else {
      out += static_cast<char>(c);
    }
  }
  if (shown < line.size()) out += "...";
  return out;
}

}  // namespace

std::vector<RemoteConfigFile::Entry> RemoteConfigFile::parse(const std::string& text) {
  std::vector<Entry> entries;
  int number = 0;
  // Lines are views into the text, cut at each break; a final break ends the
  // last line and starts none.
  for (size_t from = 0; from < text.size();) {
    size_t cut = std::min(text.find('\n', from), text.size());
    std::string_view line(text.data() + from, cut - from);
    from = cut + 1;
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    const char* begin = line.data() + start;
    const char* end = line.data() + line.size();
    Entry e;
    auto [after, ec] = std::from_chars(begin, end, e.type);
    bool separated = after == end || *after == ' ' || *after == '\t';
    if (ec != std::errc() || !separated) {
      engine::logLine("remote config: line " + std::to_string(number) +
                      " skipped: " + forLog(line));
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
  std::string text(kMaxBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  if (text.size() > kMaxBytes) {
    size_t lastBreak = text.rfind('\n', kMaxBytes - 1);
    text.resize(lastBreak == std::string::npos ? 0 : lastBreak + 1);
    engine::logLine("remote config: " + path + " is longer than " + std::to_string(kMaxBytes) +
                    " bytes; only its first " + std::to_string(text.size()) + " are read");
  }
  return parse(text);
}
