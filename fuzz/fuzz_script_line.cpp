// Feeds arbitrary bytes to the script-line splitter as one line. It either
// names a fault or gives words, and quoting those words back into a line
// splits into the same words again.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ScriptLine.h"

namespace {

// Writes the word as a quoted text onto the end of the line.
void appendQuoted(std::string& line, const std::string& word) {
  line += '"';
  for (char c : word) {
    if (c == '"' || c == '\\') {
      line += '\\';
      line += c;
    } else if (c == '\n') {
      line += "\\n";
    } else {
      line += c;
    }
  }
  line += '"';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string line(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> words;
  std::string error;
  if (!ScriptLine::split(line, words, error)) {
    if (error.empty()) {
      std::fprintf(stderr, "fuzz_script_line: a refusal without a message\n");
      std::abort();
    }
    return 0;
  }
  std::string again;
  again.reserve(2 * line.size() + 3 * words.size());
  for (const std::string& w : words) {
    if (!again.empty()) again += ' ';
    appendQuoted(again, w);
  }
  std::vector<std::string> back;
  if (!ScriptLine::split(again, back, error) || back != words) {
    std::fprintf(stderr, "fuzz_script_line: quoted words do not split back\n");
    std::abort();
  }
  return 0;
}
