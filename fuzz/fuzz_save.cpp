// Feeds arbitrary bytes to the store as the bytes of a save file, opened in
// memory with the inspection a file on disk gets (files, renames and disk
// syncs would cost a hundred times the parse). Opening must give a working
// store every time: the bytes' own entries when they are a readable store,
// else a fresh one; each entry reads back the same by its key; a write is
// kept; and closing it gives back every block of memory SQLite took for it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "SqliteMemory.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"

namespace {

void check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "fuzz_save: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  sqlite_memory::install();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::setLogSink([](const std::string&) {});
    return true;
  }();
  (void)quiet;
  const long long blocks = sqlite_memory::blocksInUse();
  auto store =
      engine::KeyValueStore::openImage(std::string(reinterpret_cast<const char*>(data), size));
  check(store != nullptr, "no store");
  for (const auto& e : store->entries()) {
    auto one = store->get(e.key);
    check(one && one->type == e.type && one->value == e.value,
          "an entry reads back otherwise by its key");
  }
  store->setIntegerForKey("coin", 42);
  check(store->flush() && store->getIntegerForKey("coin", 0) == 42,
        "the store does not keep a write");
  store.reset();
  check(sqlite_memory::blocksInUse() == blocks,
        "the closed store did not give back all the memory SQLite took");
  return 0;
}
