#include "desktop/RemoteConfigFile.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/Log.h"

namespace {

constexpr std::string_view kCut = "...";
constexpr std::string_view kSkipped = "remote config: line ";
constexpr std::string_view kSkippedAfterNumber = " skipped: ";

// Appends the start of a line as a log can show it: control bytes and the
// backslash as escapes, and at most kMaxLoggedBytes of it (not cutting a
// character). Plain bytes go in a run at a time.
void appendForLog(std::string& out, std::string_view line) {
  size_t shown = line.size();
  if (shown > RemoteConfigFile::kMaxLoggedBytes) {
    shown = RemoteConfigFile::kMaxLoggedBytes;
    while (shown > 0 && (static_cast<unsigned char>(line[shown]) & 0xC0) == 0x80) --shown;
  }
  size_t plain = 0;
  for (size_t i = 0; i < shown; ++i) {
    unsigned char c = static_cast<unsigned char>(line[i]);
    if (c != '\\' && c >= 0x20 && c != 0x7F) continue;
    out.append(line.substr(plain, i - plain));
    plain = i + 1;
    if (c == '\\') {
      out += "\\\\";
    } else {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  out.append(line.substr(plain, shown - plain));
  if (shown < line.size()) out += kCut;
}

// The log line for a line that is not "TYPE TEXT", built in `out`: one
// buffer for all the lines of a file, so that a file of bad lines (each of
// which is logged) makes its log text without a new string for each.
void skippedLine(std::string& out, int number, std::string_view line) {
  char digits[16];
  const char* digitsEnd = std::to_chars(digits, digits + sizeof digits, number).ptr;
  out.clear();
  out += kSkipped;
  out.append(digits, static_cast<size_t>(digitsEnd - digits));
  out += kSkippedAfterNumber;
  appendForLog(out, line);
}

}  // namespace

std::vector<RemoteConfigFile::Entry> RemoteConfigFile::parse(std::string_view text) {
  std::vector<Entry> entries;
  std::string logText;
  int number = 0;
  // Lines are views into the text, cut at each break; a final break ends the
  // last line and starts none.
  for (size_t from = 0; from < text.size();) {
    size_t cut = std::min(text.find('\n', from), text.size());
    std::string_view line = text.substr(from, cut - from);
    from = cut + 1;
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos || line[start] == '#') continue;
    const char* begin = line.data() + start;
    const char* end = line.data() + line.size();
    Entry e;
    auto [after, ec] = std::from_chars(begin, end, e.type);
    bool separated = after == end || *after == ' ' || *after == '\t';
    if (ec != std::errc() || !separated) {
      skippedLine(logText, number, line);
      engine::logLine(logText);
      continue;
    }
    if (after != end) e.value.assign(after + 1, end);
    // Room for a handful of lines at the first entry: one allocation for the
    // usual file, none for a file of comments.
    constexpr size_t kUsualEntries = 16;
    if (entries.empty()) entries.reserve(kUsualEntries);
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
