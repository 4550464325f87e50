// The fuzz targets' memory for SQLite keeps freed blocks on free lists for
// the run; under AddressSanitizer a block is unreadable from the moment it
// is freed until it is handed out again, so a read after free is reported
// as it would be with the sanitizer's own allocator.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstring>

#include "SqliteMemory.h"

#if defined(__SANITIZE_ADDRESS__)
#define BROODY_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BROODY_ADDRESS_SANITIZER 1
#endif
#endif

namespace {

#ifdef BROODY_ADDRESS_SANITIZER
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// A read the compiler cannot drop.
unsigned char readByte(const void* p, size_t at) {
  return static_cast<const volatile unsigned char*>(p)[at];
}

class SqliteMemoryTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!kSanitized) GTEST_SKIP() << "freed memory is marked only under AddressSanitizer";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
  }
};

TEST_F(SqliteMemoryTest, AReadOfAFreedBlockIsReported) {
  void* p = sqlite_memory::allocate(40);
  std::memset(p, 7, 40);
  sqlite_memory::release(p);
  EXPECT_DEATH(readByte(p, 0), "use-after-poison");
  EXPECT_DEATH(readByte(p, 63), "use-after-poison");
}

TEST_F(SqliteMemoryTest, AReusedBlockIsReadableUpToItsSizeOnly) {
  void* first = sqlite_memory::allocate(40);
  sqlite_memory::release(first);
  // Same list, so the same block comes back.
  void* again = sqlite_memory::allocate(48);
  ASSERT_EQ(again, first);
  std::memset(again, 1, 48);
  EXPECT_EQ(readByte(again, 47), 1);
  EXPECT_DEATH(readByte(again, 48), "use-after-poison");
  // Shrunk in place, the bytes past the new size are unreadable.
  ASSERT_EQ(sqlite_memory::reallocate(again, 40), again);
  EXPECT_EQ(readByte(again, 39), 1);
  EXPECT_DEATH(readByte(again, 40), "use-after-poison");
  sqlite_memory::release(again);
}

TEST_F(SqliteMemoryTest, AColumnsTextReadAfterItsDatabaseClosedIsReported) {
  // SQLite takes its memory from the pool only in a process that has not
  // used it yet: the child of the death test, started afresh.
  auto readAfterClose = [] {
    sqlite_memory::install();
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    sqlite3_exec(db, "create table t(v text); insert into t values('a saved value')", nullptr,
                 nullptr, nullptr);
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "select v from t", -1, &select, nullptr);
    const unsigned char* text = nullptr;
    if (sqlite3_step(select) == SQLITE_ROW) text = sqlite3_column_text(select, 0);
    sqlite3_finalize(select);
    sqlite3_close(db);
    if (text) readByte(text, 0);
  };
  EXPECT_DEATH(readAfterClose(), "use-after-poison");
}

}  // namespace
