#include "services/TextTable.h"

namespace {

void trimBlanks(std::string& s) {
  size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) {
    s.clear();
    return;
  }
  size_t e = s.find_last_not_of(" \t");
  s = s.substr(b, e - b + 1);
}

void trimLeading(std::string& s, char c) {
  size_t b = s.find_first_not_of(c);
  s = b == std::string::npos ? std::string() : s.substr(b);
}

void trimTrailing(std::string& s, char c) {
  size_t e = s.find_last_not_of(c);
  s = e == std::string::npos ? std::string() : s.substr(0, e + 1);
}

}  // namespace

std::optional<std::pair<std::string, std::string>> TextTable::parseLine(const std::string& line) {
  // Any comment marker anywhere hides the whole line, even inside a text.
  if (line.find("//") != std::string::npos || line.find("/*") != std::string::npos ||
      line.find("*/") != std::string::npos)
    return std::nullopt;
  size_t eq = line.find('=');
  if (eq == std::string::npos) return std::nullopt;
  // The key part drops the one character before the equals sign: the blank
  // of the usual "key" = "text" layout.
  std::string key = eq == 0 ? line : line.substr(0, eq - 1);
  std::string text = line.substr(eq + 1);
  trimBlanks(key);
  trimLeading(key, '"');
  trimTrailing(key, '"');
  trimBlanks(text);
  trimLeading(text, '"');
  trimTrailing(text, ';');
  trimTrailing(text, '"');
  std::string unescaped;
  unescaped.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      unescaped += '\n';
      ++i;
    } else {
      unescaped += text[i];
    }
  }
  return std::make_pair(key, unescaped);
}

void TextTable::load(const std::string& fileText) {
  size_t start = 0;
  while (start <= fileText.size()) {
    size_t end = fileText.find('\n', start);
    if (end == std::string::npos) end = fileText.size();
    if (auto entry = parseLine(fileText.substr(start, end - start)))
      entries_.emplace(std::move(entry->first), std::move(entry->second));
    start = end + 1;
  }
}

const std::string* TextTable::find(const std::string& key) const {
  auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : &it->second;
}
