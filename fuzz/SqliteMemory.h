#pragma once

// SQLite's memory for the fuzz targets that run the store. SQLite is not
// instrumented, so the sanitizer's allocator (its quarantine and a stack
// record for each block) only slowed the hundreds of small allocations an
// open or a commit makes. Its blocks come from free lists of power-of-two
// sizes that are never given back instead, since every input makes and frees
// the same blocks, and glibc spent a fifth of each run sorting them back into
// its bins. The targets run on one thread, so it needs no locks. Each block
// starts with a header of 16 bytes, which keeps the rest aligned: its size,
// which SQLite asks for, its list, and the next free block while it is free.
//
// A block on a free list stays mapped, so under AddressSanitizer it is
// poisoned from its header on until it is handed out again, and then only
// the bytes asked for are readable: a read of SQLite's memory after it was
// freed (a column's text after its statement is gone) or past its end is
// reported as it is with the sanitizer's own allocator. Without the
// sanitizer the poisoning compiles to nothing. Blocks too large for a list
// come from the sanitizer's own allocator, which reports on them itself.
#include <sanitizer/asan_interface.h>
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

namespace sqlite_memory {

constexpr size_t kHeader = 16;
constexpr int kSmallestList = 4;  // 16 bytes
constexpr int kLists = 21;        // up to 16 MiB; larger blocks go to glibc

struct Header {
  int size;
  int list;  // kLists for a block of the ordinary allocator's
  void* next;
};
static_assert(sizeof(Header) <= kHeader);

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

UNCOUNTED inline size_t capacityOf(int list) {
  return size_t{1} << (list + kSmallestList);
}

UNCOUNTED inline void* allocate(int n) {
  int list = listFor(n);
  unsigned char* block = nullptr;
  if (list >= kLists) {
    block = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(n) + kHeader));
    list = kLists;
  } else if (g_free[list]) {
    block = static_cast<unsigned char*>(g_free[list]) - kHeader;
    ASAN_UNPOISON_MEMORY_REGION(block, kHeader);
    g_free[list] = reinterpret_cast<Header*>(block)->next;
  } else {
    block = static_cast<unsigned char*>(__libc_malloc(capacityOf(list) + kHeader));
  }
  if (!block) return nullptr;
  *reinterpret_cast<Header*>(block) = Header{n, list, nullptr};
  ASAN_UNPOISON_MEMORY_REGION(block + kHeader, static_cast<size_t>(n));
  ++g_blocks;
  return block + kHeader;
}

UNCOUNTED inline int sizeOf(void* p) {
  return headerOf(p).size;
}

UNCOUNTED inline void release(void* p) {
  if (!p) return;
  --g_blocks;
  Header& h = headerOf(p);
  int list = h.list;
  if (list == kLists) {
    std::free(static_cast<unsigned char*>(p) - kHeader);
    return;
  }
  h.next = g_free[list];
  g_free[list] = p;
  ASAN_POISON_MEMORY_REGION(&h, kHeader + capacityOf(list));
}

UNCOUNTED inline void* reallocate(void* p, int n) {
  Header& h = headerOf(p);
  if (h.list < kLists && listFor(n) == h.list) {
    // The block's readable bytes follow its new size.
    ASAN_POISON_MEMORY_REGION(p, capacityOf(h.list));
    ASAN_UNPOISON_MEMORY_REGION(p, static_cast<size_t>(n));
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
