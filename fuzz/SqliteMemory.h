#pragma once

// SQLite's memory for the fuzz targets that run the store. SQLite is not
// instrumented, so the sanitizer's allocator (its quarantine and a stack
// record for each block) only slowed the hundreds of small allocations an
// open or a commit makes. Its blocks come from free lists of power-of-two
// sizes that are never given back instead, since every input makes and frees
// the same blocks, and glibc spent a fifth of each run sorting them back into
// its bins. The targets run on one thread, so it needs no locks. Each block
// starts with its size, which SQLite asks for, and its list; 16 bytes keep
// the rest aligned.
#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Uncounted.h"

// glibc's own allocator, which the sanitizer does not intercept.
extern "C" void* __libc_malloc(size_t);
extern "C" void __libc_free(void*);

namespace sqlite_memory {

constexpr size_t kHeader = 16;
constexpr int kSmallestList = 4;  // 16 bytes
constexpr int kLists = 21;        // up to 16 MiB; larger blocks go to glibc

struct Header {
  int size;
  int list;  // kLists for a block of glibc's own
};

inline void* g_free[kLists] = {};
// Blocks handed out and not yet freed.
inline long long g_blocks = 0;

UNCOUNTED inline int listFor(int n) {
  return std::max(std::bit_width(static_cast<unsigned>(n) - 1u), unsigned{kSmallestList}) -
         kSmallestList;
}

UNCOUNTED inline Header& headerOf(void* p) {
  return *reinterpret_cast<Header*>(static_cast<unsigned char*>(p) - kHeader);
}

UNCOUNTED inline void* allocate(int n) {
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

UNCOUNTED inline int sizeOf(void* p) {
  return headerOf(p).size;
}

UNCOUNTED inline void release(void* p) {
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

UNCOUNTED inline void* reallocate(void* p, int n) {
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

inline const sqlite3_mem_methods kMethods = {allocate,
                                             release,
                                             reallocate,
                                             sizeOf,
                                             [](int n) { return (n + 7) & ~7; },
                                             [](void*) { return SQLITE_OK; },
                                             [](void*) {},
                                             nullptr};

// Gives SQLite this memory and makes what it keeps for the whole process;
// before any other use of SQLite.
inline void install() {
  if (sqlite3_config(SQLITE_CONFIG_SINGLETHREAD) != SQLITE_OK ||
      sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) != SQLITE_OK ||
      sqlite3_config(SQLITE_CONFIG_MALLOC, &kMethods) != SQLITE_OK ||
      sqlite3_initialize() != SQLITE_OK) {
    std::fprintf(stderr, "SQLite took its settings before the fuzz target could give them\n");
    std::abort();
  }
}

// Blocks SQLite holds now.
inline long long blocksInUse() {
  return g_blocks;
}

}  // namespace sqlite_memory
