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

#include "Uncounted.h"
#include "desktop/RemoteConfigFile.h"
#include "engine/Log.h"

namespace {

void check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "fuzz_remote_config_file: %s\n", what);
  std::abort();
}

// The log lines of the parse, counted as they come, and whether one held
// control bytes.
size_t g_lines = 0;
bool g_unprintable = false;

// Lines as the reader cuts them (a final break adds none), less one
// carriage return at the end, that hold more than blanks and a comment.
size_t contentLines(std::string_view text) {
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

// The check's own loop over every byte of a log line.
UNCOUNTED bool printable(const std::string& line) {
  for (char c : line)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool capturing = [] {
    engine::setLogSink([](const std::string& line) {
      ++g_lines;
      if (!printable(line)) g_unprintable = true;
    });
    return true;
  }();
  (void)capturing;
  g_lines = 0;
  g_unprintable = false;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<RemoteConfigFile::Entry> entries = RemoteConfigFile::parse(text);
  check(entries.size() + g_lines == contentLines(text),
        "a line gave no entry and no log line, or both");
  check(!g_unprintable, "a log line with control bytes");

  // Kept from input to input: its room is made once.
  static std::string again;
  again.clear();
  for (const auto& e : entries) {
    check(e.value.find('\n') == std::string::npos, "a value holds a line break");
    // The carriage return is the one the reader drops, so that a value
    // ending in one keeps it.
    again += std::to_string(e.type);
    again += ' ';
    again += e.value;
    again += "\r\n";
  }
  g_lines = 0;
  check(RemoteConfigFile::parse(again) == entries && g_lines == 0,
        "entries written back as lines read back otherwise");
  return 0;
}
