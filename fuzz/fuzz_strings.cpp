// Feeds arbitrary bytes to the strings-file reader as a whole file, and holds
// it to the line rules: every entry in the table is the first definition of
// its key among the lines, and nothing the reader keeps came from a line with
// a comment marker.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_set>

#include "services/TextTable.h"

namespace {

// memmem rather than a byte-by-byte search: the rules' own check stays
// apart from the reader's, at a fraction of the cost.
bool has(std::string_view line, const char* marker) {
  return memmem(line.data(), line.size(), marker, std::strlen(marker)) != nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string file(reinterpret_cast<const char*>(data), size);
  TextTable table;
  table.load(file);

  // The keys met so far, line by line: the table holds each one with the
  // text of the line that first defined it, and no other.
  std::unordered_set<std::string> keys;
  const std::string_view whole(file);
  constexpr size_t npos = std::string_view::npos;
  size_t start = 0;
  while (start <= whole.size()) {
    size_t end = whole.find('\n', start);
    if (end == npos) end = whole.size();
    std::string_view line = whole.substr(start, end - start);
    auto entry = TextTable::parseLine(line);
    start = end + 1;
    if (!entry) continue;
    if (has(line, "//") || has(line, "/*") || has(line, "*/") || line.find('=') == npos) {
      std::fprintf(stderr, "fuzz_strings: an entry from a line the rules skip\n");
      std::abort();
    }
    if (!keys.insert(entry->first).second) continue;
    const std::string* found = table.find(entry->first);
    if (!found || *found != entry->second) {
      std::fprintf(stderr, "fuzz_strings: key lost or not its first definition\n");
      std::abort();
    }
  }
  if (keys.size() != table.size()) {
    std::fprintf(stderr, "fuzz_strings: %zu entries, expected %zu\n", table.size(), keys.size());
    std::abort();
  }
  return 0;
}
