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

std::string quoted(const std::string& word) {
  std::string out = "\"";
  for (char c : word) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out + "\"";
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
  for (const std::string& w : words) again += (again.empty() ? "" : " ") + quoted(w);
  std::vector<std::string> back;
  if (!ScriptLine::split(again, back, error) || back != words) {
    std::fprintf(stderr, "fuzz_script_line: quoted words do not split back\n");
    std::abort();
  }
  return 0;
}
