// Feeds arbitrary bytes to the desktop remote-config file reader as a whole
// file. Every line that is neither blank nor a comment gives one entry or one
// log line, never both and never neither; a log line is one line of
// printable text; and each entry written back as a line reads back the same.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "desktop/RemoteConfigFile.h"
#include "engine/Log.h"

namespace {

void check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "fuzz_remote_config_file: %s\n", what);
  std::abort();
}

std::vector<std::string> g_lines;

// Lines as the reader cuts them (a final break adds none), less one
// carriage return at the end, that hold more than blanks and a comment.
size_t contentLines(const std::string& text) {
  size_t n = 0;
  for (size_t start = 0; start < text.size();) {
    size_t end = std::min(text.find('\n', start), text.size());
    size_t last = end > start && text[end - 1] == '\r' ? end - 1 : end;
    size_t first = text.find_first_not_of(" \t", start);
    if (first < last && text[first] != '#') ++n;
    start = end + 1;
  }
  return n;
}

bool printable(const std::string& line) {
  for (char c : line)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool capturing = [] {
    engine::setLogSink([](const std::string& line) { g_lines.push_back(line); });
    return true;
  }();
  (void)capturing;
  g_lines.clear();
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<RemoteConfigFile::Entry> entries = RemoteConfigFile::parse(text);
  check(entries.size() + g_lines.size() == contentLines(text),
        "a line gave no entry and no log line, or both");
  for (const std::string& line : g_lines) check(printable(line), "a log line with control bytes");

  std::string again;
  for (const auto& e : entries) {
    check(e.value.find('\n') == std::string::npos, "a value holds a line break");
    // The carriage return is the one the reader drops, so that a value
    // ending in one keeps it.
    again += std::to_string(e.type) + " " + e.value + "\r\n";
  }
  g_lines.clear();
  check(RemoteConfigFile::parse(again) == entries && g_lines.empty(),
        "entries written back as lines read back otherwise");
  return 0;
}
