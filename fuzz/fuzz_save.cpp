// Feeds arbitrary bytes to the store as the bytes of a save file, opened in
// memory with the inspection a file on disk gets (files, renames and disk
// syncs would cost a hundred times the parse). Opening must give a working
// store every time: the bytes' own entries when they are a readable store,
// else a fresh one; each entry reads back the same by its key; a write is
// kept.
#include <sqlite3.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/KeyValueStore.h"
#include "engine/Log.h"

namespace {

void check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "fuzz_save: %s\n", what);
  std::abort();
}

// glibc's own allocator, which the sanitizer does not intercept.
extern "C" void* __libc_malloc(size_t);
extern "C" void __libc_free(void*);

// SQLite's allocations go to the plain allocator: SQLite is not instrumented,
// so the sanitizer's allocator (with its quarantine and stack records) only
// slowed each of its hundreds of small allocations per open, and it runs on
// one thread here, so it needs no locks. Each block starts with its size,
// which SQLite asks for; 16 bytes keep the rest aligned.
constexpr size_t kHeader = 16;

void* allocate(int n) {
  auto* block = static_cast<unsigned char*>(__libc_malloc(static_cast<size_t>(n) + kHeader));
  if (!block) return nullptr;
  std::memcpy(block, &n, sizeof n);
  return block + kHeader;
}

int sizeOf(void* p) {
  int n = 0;
  std::memcpy(&n, static_cast<unsigned char*>(p) - kHeader, sizeof n);
  return n;
}

void release(void* p) {
  if (p) __libc_free(static_cast<unsigned char*>(p) - kHeader);
}

void* reallocate(void* p, int n) {
  void* fresh = allocate(n);
  if (fresh && p) std::memcpy(fresh, p, static_cast<size_t>(std::min(n, sizeOf(p))));
  if (fresh) release(p);
  return fresh;
}

const sqlite3_mem_methods kPlainMemory = {allocate,
                                          release,
                                          reallocate,
                                          sizeOf,
                                          [](int n) { return (n + 7) & ~7; },
                                          [](void*) { return SQLITE_OK; },
                                          [](void*) {},
                                          nullptr};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  sqlite3_config(SQLITE_CONFIG_SINGLETHREAD);
  sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
  sqlite3_config(SQLITE_CONFIG_MALLOC, &kPlainMemory);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::setLogSink([](const std::string&) {});
    return true;
  }();
  (void)quiet;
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
  return 0;
}
