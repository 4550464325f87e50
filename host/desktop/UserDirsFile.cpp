#include "desktop/UserDirsFile.h"

#include <cctype>
#include <fstream>
#include <string_view>

namespace fs = std::filesystem;

namespace {

bool blank(char c) {
  return c == ' ' || c == '\t';
}

// Takes a leading $HOME or ${HOME} off the word (inside an opening double
// quote too, as the shell expands it there); true when there was one.
bool takeHome(std::string& word) {
  size_t at = !word.empty() && word[0] == '"' ? 1 : 0;
  std::string_view rest = std::string_view(word).substr(at);
  size_t length = 0;
  if (rest.substr(0, 7) == "${HOME}") {
    length = 7;
  } else if (rest.substr(0, 5) == "$HOME") {
    bool longerName =
        rest.size() > 5 && (std::isalnum(static_cast<unsigned char>(rest[5])) || rest[5] == '_');
    if (!longerName) length = 5;
  }
  if (length == 0) return false;
  word.erase(at, length);
  return true;
}

// The shell word with its quotes taken away: single quotes keep everything,
// double quotes let a backslash escape " \ $ and `, a bare backslash escapes
// any character. The word ends at a blank outside quotes; nullopt when a
// quote is left open.
std::optional<std::string> unquote(std::string_view word) {
  std::string out;
  char quote = 0;
  for (size_t i = 0; i < word.size(); ++i) {
    char c = word[i];
    bool escapable = i + 1 < word.size() &&
                     std::string_view("\"\\$`").find(word[i + 1]) != std::string_view::npos;
    if (quote == '\'') {
      if (c == '\'')
        quote = 0;
      else
        out += c;
    } else if (quote == '"') {
      if (c == '"')
        quote = 0;
      else if (c == '\\' && escapable)
        out += word[++i];
      else
        out += c;
    } else if (blank(c)) {
      break;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == '\\' && i + 1 < word.size()) {
      out += word[++i];
    } else {
      out += c;
    }
  }
  if (quote) return std::nullopt;
  return out;
}

}  // namespace

std::optional<fs::path> UserDirsFile::find(const std::string& text, const std::string& name,
                                           const fs::path& home) {
  std::optional<fs::path> found;
  std::string_view rest(text);
  while (!rest.empty()) {
    size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);

    size_t i = line.find_first_not_of(" \t");
    if (i == std::string_view::npos || line.substr(i, name.size()) != name ||
        line.substr(i + name.size(), 1) != "=")
      continue;
    std::string word(line.substr(i + name.size() + 1));
    bool fromHome = takeHome(word);
    std::optional<std::string> value = unquote(word);
    if (!value || (fromHome && home.empty())) continue;
    fs::path folder = fromHome ? fs::path(home.string() + *value) : fs::path(*value);
    if (folder.is_absolute()) found = folder;
  }
  return found;
}

std::optional<fs::path> UserDirsFile::load(const fs::path& file, const std::string& name,
                                           const fs::path& home) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text(kMaxBytes, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  return find(text, name, home);
}
