#include "services/TextTable.h"

namespace {

// Views into the line: an entry costs only its two strings, however many
// trims it takes.
std::string_view trimBlanks(std::string_view s) {
  size_t b = s.find_first_not_of(" \t");
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

std::string_view trimLeading(std::string_view s, char c) {
  size_t b = s.find_first_not_of(c);
  return b == std::string_view::npos ? std::string_view() : s.substr(b);
}

std::string_view trimTrailing(std::string_view s, char c) {
  size_t e = s.find_last_not_of(c);
  return e == std::string_view::npos ? std::string_view() : s.substr(0, e + 1);
}

// Whether the line holds "//", "/*" or "*/". Each has a slash, so only the
// bytes beside each slash need a look: one scan for slashes instead of one
// for each marker.
bool hasCommentMarker(std::string_view line) {
  for (size_t i = line.find('/'); i != std::string_view::npos; i = line.find('/', i + 1)) {
    if (i + 1 < line.size() && (line[i + 1] == '/' || line[i + 1] == '*')) return true;
    if (i > 0 && line[i - 1] == '*') return true;
  }
  return false;
}

}  // namespace

std::optional<std::pair<std::string, std::string>> TextTable::parseLine(std::string_view line) {
  constexpr size_t npos = std::string_view::npos;
  // Any comment marker anywhere hides the whole line, even inside a text.
  if (hasCommentMarker(line)) return std::nullopt;
  size_t eq = line.find('=');
  if (eq == npos) return std::nullopt;
  // The key part drops the one character before the equals sign: the blank
  // of the usual "key" = "text" layout.
  std::string_view key = eq == 0 ? line : line.substr(0, eq - 1);
  key = trimTrailing(trimLeading(trimBlanks(key), '"'), '"');
  std::string_view text = trimBlanks(line.substr(eq + 1));
  text = trimTrailing(trimTrailing(trimLeading(text, '"'), ';'), '"');
  std::pair<std::string, std::string> entry(key, std::string());
  // Backslash n is a line break; every other byte stays, copied a run at a
  // time between the breaks.
  std::string& unescaped = entry.second;
  unescaped.reserve(text.size());
  size_t copied = 0;
  for (size_t i = text.find('\\'); i != npos; i = text.find('\\', i + 1)) {
    if (i + 1 == text.size() || text[i + 1] != 'n') continue;
    unescaped.append(text.substr(copied, i - copied));
    unescaped += '\n';
    ++i;  // the n
    copied = i + 1;
  }
  unescaped.append(text.substr(copied));
  return entry;
}

void TextTable::load(const std::string& fileText) {
  std::string_view file(fileText);
  size_t start = 0;
  while (start <= file.size()) {
    size_t end = file.find('\n', start);
    if (end == std::string_view::npos) end = file.size();
    if (auto entry = parseLine(file.substr(start, end - start)))
      entries_.try_emplace(std::move(entry->first), std::move(entry->second));
    start = end + 1;
  }
}

const std::string* TextTable::find(const std::string& key) const {
  auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : &it->second;
}
