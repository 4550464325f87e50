// Feeds arbitrary bytes to the store as the bytes of a save file, opened in
// memory with the inspection a file on disk gets (files, renames and disk
// syncs would cost a hundred times the parse). Opening must give a working
// store every time: the bytes' own entries when they are a readable store,
// else a fresh one; each entry reads back the same by its key; a write is
// kept; and closing it gives back every block of memory SQLite took for it.
#include <sqlite3.h>

#include <algorithm>
#include <bit>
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

// SQLite's allocations bypass the sanitizer's allocator: SQLite is not
// instrumented, so its quarantine and stack records only slowed each of the
// hundreds of small allocations an open makes. They come from free lists of
// power-of-two sizes that are never given back, since every input makes and
// frees the same few hundred blocks, and glibc spent a fifth of each run
// sorting them back into its bins. It runs on one thread here, so it needs
// no locks. Each block starts with its size, which SQLite asks for, and its
// list; 16 bytes keep the rest aligned.
constexpr size_t kHeader = 16;
constexpr int kSmallestList = 4;  // 16 bytes
constexpr int kLists = 21;        // up to 16 MiB; larger blocks go to glibc

struct Header {
  int size;
  int list;  // kLists for a block of glibc's own
};

void* g_free[kLists] = {};
// Blocks handed out and not yet freed: an input must give back all it took.
long long g_blocks = 0;

// The allocator is the harness's own, not code under test: its branches are
// kept out of the coverage that steers the fuzzer, and cost nothing there.
#define UNCOUNTED __attribute__((no_sanitize("coverage")))

UNCOUNTED int listFor(int n) {
  return std::max(std::bit_width(static_cast<unsigned>(n) - 1u), unsigned{kSmallestList}) -
         kSmallestList;
}

UNCOUNTED Header& headerOf(void* p) {
  return *reinterpret_cast<Header*>(static_cast<unsigned char*>(p) - kHeader);
}

UNCOUNTED void* allocate(int n) {
  int list = listFor(n);
  unsigned char* block = nullptr;
  if (list < kLists && g_free[list]) {
    block = static_cast<unsigned char*>(g_free[list]) - kHeader;
    g_free[list] = *static_cast<void**>(g_free[list]);
  } else {
    size_t bytes = list < kLists ? size_t{1} << (list + kSmallestList) : static_cast<size_t>(n);
    block = static_cast<unsigned char*>(__libc_malloc(bytes + kHeader));
    if (!block) return nullptr;
  }
  *reinterpret_cast<Header*>(block) = Header{n, std::min(list, kLists)};
  ++g_blocks;
  return block + kHeader;
}

UNCOUNTED int sizeOf(void* p) {
  return headerOf(p).size;
}

UNCOUNTED void release(void* p) {
  if (!p) return;
  --g_blocks;
  int list = headerOf(p).list;
  if (list == kLists) {
    __libc_free(static_cast<unsigned char*>(p) - kHeader);
    return;
  }
  *static_cast<void**>(p) = g_free[list];
  g_free[list] = p;
}

UNCOUNTED void* reallocate(void* p, int n) {
  Header& h = headerOf(p);
  if (h.list < kLists && listFor(n) == h.list) {
    h.size = n;
    return p;
  }
  void* fresh = allocate(n);
  if (fresh) std::memcpy(fresh, p, static_cast<size_t>(std::min(n, h.size)));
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
  // What SQLite keeps for the whole process is made now, before any input.
  sqlite3_initialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::setLogSink([](const std::string&) {});
    return true;
  }();
  (void)quiet;
  const long long blocks = g_blocks;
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
  check(g_blocks == blocks, "the closed store did not give back all the memory SQLite took");
  return 0;
}
