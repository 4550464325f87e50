/*
 * Checks KeyValueStore from typed reads and writes through to what is left on the disk. The plain
 * tests use stores in memory, on a file in a temporary folder or on a save's bytes, and compare
 * them through readAllWays() and describe(). The failing-disk tests put a wrapper round SQLite's
 * default file system, steered by the g_ globals, which can refuse writes, limit room, open the
 * save for reading only and record syncs. That wrapper must be registered before a store is
 * opened, and the globals reset afterwards, because they are shared by the whole process.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/KeyValueStore.h"
#include "engine/Log.h"

namespace {

namespace fs = std::filesystem;
using engine::KeyValueStore;
using Type = KeyValueStore::Type;

// Wraps the default SQLite file system so a test can make the disk fail as
// a broken or full one would, or open the save as a file it may only read.
bool g_failWrites = false;
// Takes effect when a save is opened; a file already open keeps the mode it was opened with.
bool g_readOnly = false;
// Bytes all open files may take together; 0 for no limit.
sqlite3_int64 g_room = 0;
// Sum of the size fields of the open wrapped files. An open adds a file's existing bytes, resize()
// moves the sum with each change, and a close takes them off again.
sqlite3_int64 g_used = 0;
// The default file system found before the wrapper was registered; the wrapper opens its files
// through it.
sqlite3_vfs* g_realVfs = nullptr;
// Each sync that reached the disk, in order: "save" for the file itself,
// "log" for its write-ahead log.
std::vector<std::string> g_syncs;

// What SQLite holds as its file handle. The base must stay the first member, because SQLite passes
// a pointer to it and wrapped() casts that back to the whole struct. The real file system's own
// handle lies directly behind the struct in the same block of memory, and real points there.
struct WrappedFile {
  sqlite3_file base;
  sqlite3_file* real;
  sqlite3_int64 size;  // counted in g_used
  const char* kind;    // as g_syncs names it; null for other files
};

WrappedFile& wrapped(sqlite3_file* f) {
  return *reinterpret_cast<WrappedFile*>(f);
}
sqlite3_file* real(sqlite3_file* f) {
  return wrapped(f).real;
}
// The real file's method table, to which the wrapped methods pass their calls on, with real(f) in
// place of f.
const sqlite3_io_methods& io(sqlite3_file* f) {
  return *real(f)->pMethods;
}

// Takes the size to `size` in the count; false when the disk has no room.
bool resize(sqlite3_file* f, sqlite3_int64 size) {
  sqlite3_int64& now = wrapped(f).size;
  // Only growth can be refused, and a refusal changes neither count. With a room of 100, 90 used
  // and a file of 10 bytes, growing to 25 would make 105 and fails; growing to 20 makes exactly
  // 100 and passes.
  if (g_room > 0 && size > now && g_used + (size - now) > g_room) return false;
  g_used += size - now;
  now = size;
  return true;
}

// The entries are matched to SQLite's method table by position, so their order must not change.
// The leading 3 is the table's version, which tells SQLite that the shared-memory and fetch
// methods at the end are present. The lambdas capture nothing, as they must to become plain
// function pointers, which is why their state is in globals.
const sqlite3_io_methods kWrappedMethods = {
    3,
    [](sqlite3_file* f) {
      // Shrinking to 0 takes the file's bytes out of g_used, as the limit covers open files alone.
      resize(f, 0);
      return io(f).xClose(real(f));
    },
    [](sqlite3_file* f, void* p, int n, sqlite3_int64 at) {
      return io(f).xRead(real(f), p, n, at);
    },
    [](sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
      if (g_failWrites) return SQLITE_IOERR_WRITE;
      // A write inside the file does not make it larger, hence the maximum: with 4096 bytes in the
      // file, 4096 more at offset 4096 give 8192, while a rewrite at offset 0 leaves 4096. The
      // room is checked before any byte is passed on, so a refused write leaves the real file as
      // it was.
      if (!resize(f, std::max(wrapped(f).size, at + n))) return SQLITE_FULL;
      return io(f).xWrite(real(f), p, n, at);
    },
    [](sqlite3_file* f, sqlite3_int64 size) {
      resize(f, std::min(wrapped(f).size, size));
      return io(f).xTruncate(real(f), size);
    },
    [](sqlite3_file* f, int flags) {
      // Files other than a save or its log have a null kind and leave no trace in g_syncs.
      if (wrapped(f).kind) g_syncs.push_back(wrapped(f).kind);
      return io(f).xSync(real(f), flags);
    },
    [](sqlite3_file* f, sqlite3_int64* size) { return io(f).xFileSize(real(f), size); },
    [](sqlite3_file* f, int lock) { return io(f).xLock(real(f), lock); },
    [](sqlite3_file* f, int lock) { return io(f).xUnlock(real(f), lock); },
    [](sqlite3_file* f, int* out) { return io(f).xCheckReservedLock(real(f), out); },
    [](sqlite3_file* f, int op, void* arg) { return io(f).xFileControl(real(f), op, arg); },
    [](sqlite3_file* f) { return io(f).xSectorSize(real(f)); },
    [](sqlite3_file* f) { return io(f).xDeviceCharacteristics(real(f)); },
    [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
      return io(f).xShmMap(real(f), page, size, extend, out);
    },
    [](sqlite3_file* f, int at, int n, int flags) { return io(f).xShmLock(real(f), at, n, flags); },
    [](sqlite3_file* f) { io(f).xShmBarrier(real(f)); },
    [](sqlite3_file* f, int remove) { return io(f).xShmUnmap(real(f), remove); },
    [](sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
      return io(f).xFetch(real(f), at, n, out);
    },
    [](sqlite3_file* f, sqlite3_int64 at, void* p) { return io(f).xUnfetch(real(f), at, p); },
};

// Copies the default file system and replaces its name, handle size and open method; the rest goes
// on working as in the original. It must run while the real one is still the default: called with
// the wrapper registered as default, it would find the wrapper, and opening a file would call
// itself without end.
sqlite3_vfs makeWrappedVfs() {
  g_realVfs = sqlite3_vfs_find(nullptr);
  sqlite3_vfs vfs = *g_realVfs;
  vfs.zName = "failing-writes";
  // SQLite allocates this many bytes for each file handle, so it has to cover the wrapper and the
  // real handle behind it.
  vfs.szOsFile = static_cast<int>(sizeof(WrappedFile)) + g_realVfs->szOsFile;
  vfs.xOpen = [](sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* out) {
    auto* w = reinterpret_cast<WrappedFile*>(f);
    // One past the wrapper is where the extra room from szOsFile begins.
    w->real = reinterpret_cast<sqlite3_file*>(w + 1);
    w->size = 0;
    w->kind = (flags & SQLITE_OPEN_MAIN_DB) ? "save" : (flags & SQLITE_OPEN_WAL) ? "log" : nullptr;
    // The save itself as a file without write permission (which the root
    // user would not feel): opened for reading only.
    if (g_readOnly && (flags & SQLITE_OPEN_MAIN_DB))
      flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    int rc = g_realVfs->xOpen(g_realVfs, name, w->real, flags, out);
    // A null method table tells SQLite that there is nothing to close after a failed open, so the
    // wrapper shows one exactly when the real file has one.
    f->pMethods = w->real->pMethods ? &kWrappedMethods : nullptr;
    sqlite3_int64 size = 0;
    // A file that already has content starts with its true size; otherwise its old bytes would be
    // missing from g_used and the limit would come too late.
    if (rc == SQLITE_OK && f->pMethods && io(f).xFileSize(w->real, &size) == SQLITE_OK) {
      w->size = size;
      g_used += size;
    }
    return rc;
  };
  return vfs;
}

class KeyValueStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "kvstore-XXXXXX").string();
    // mkdtemp replaces the X's in the pattern itself, which is why the pattern is a changeable
    // string and is read again below.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    engine::setLogSink([this](const std::string& line) { lines_.push_back(line); });
  }
  void TearDown() override {
    // The sink writes to lines_ through this fixture, so it is removed before the fixture goes
    // away.
    engine::setLogSink(nullptr);
    fs::remove_all(dir_);
  }
  std::string file(const std::string& name = "save.db") const { return (dir_ / name).string(); }

  fs::path dir_;
  std::vector<std::string> lines_;
};

// A value written under a type, as the store shows it in get() and entries().
struct Sample {
  std::string key;
  Type type;
  std::string text;
};

// Picks the setter by the sample's type, turning the text form back into the value first. An Int
// sample must hold a number that fits an int, or stoi throws.
void write(KeyValueStore& store, const Sample& s) {
  switch (s.type) {
    case Type::Bool:
      store.setBoolForKey(s.key, s.text == "true");
      break;
    case Type::Int:
      store.setIntegerForKey(s.key, std::stoi(s.text));
      break;
    case Type::String:
      store.setStringForKey(s.key, s.text);
      break;
  }
}

// The answers of the getters for the key, with defaults false, true, -99 and "default".
std::vector<std::string> readAllWays(const KeyValueStore& store, const std::string& key) {
  // The bool is asked for with both defaults to tell a stored value from a missing one: a stored
  // false answers false twice, while a key with no bool answers false and then true.
  return {store.getBoolForKey(key, false) ? "true" : "false",
          store.getBoolForKey(key, true) ? "true" : "false",
          std::to_string(store.getIntegerForKey(key, -99)), store.getStringForKey(key, "default")};
}

// One line per entry, key|type|value, with the type as its number: Bool is 0, Int is 1 and String
// is 2.
std::vector<std::string> describe(const std::vector<KeyValueStore::Entry>& entries) {
  std::vector<std::string> out;
  for (const auto& e : entries)
    out.push_back(e.key + "|" + std::to_string(static_cast<int>(e.type)) + "|" + e.value);
  return out;
}

// Values at the edges of each type, and strings that go wrong when pasted into SQL, cut at a zero
// byte or taken for a number. The lengths given for the two strings with a zero byte inside keep
// what follows it. The key "nul" makes sure that the longer key is not shortened to it.
const std::vector<Sample> kSamples = {
    {"on", Type::Bool, "true"},
    {"off", Type::Bool, "false"},
    {"zero", Type::Int, "0"},
    {"coin", Type::Int, "99999999"},
    {"lowest", Type::Int, std::to_string(INT_MIN)},
    {"highest", Type::Int, std::to_string(INT_MAX)},
    {"empty", Type::String, ""},
    {"version", Type::String, "1.0.3"},
    {"quoted", Type::String, "it's \"x\"'); DROP TABLE entries; --"},
    {"it's; --", Type::String, "a key that looks like SQL"},
    {"japanese", Type::String, "ねこ 😀"},
    {std::string("nul\0inside", 10), Type::String, std::string("a\0b", 3)},
    {"nul", Type::String, "the key that is a prefix of the one above"},
    {"twelve", Type::String, "12"},
};

TEST_F(KeyValueStoreTest, AbsentKeysReadAsTheDefaultGiven) {
  auto store = KeyValueStore::open(":memory:");
  ASSERT_TRUE(store);
  EXPECT_EQ(readAllWays(*store, "missing"),
            (std::vector<std::string>{"false", "true", "-99", "default"}));
  EXPECT_FALSE(store->get("missing"));
  EXPECT_TRUE(store->entries().empty());
}

TEST_F(KeyValueStoreTest, EachValueReadsBackUnderItsTypeAndAsTheDefaultUnderTheOthers) {
  auto store = KeyValueStore::open(file());
  ASSERT_TRUE(store);
  for (const Sample& s : kSamples) write(*store, s);
  ASSERT_TRUE(store->flush());
  for (const Sample& s : kSamples) {
    std::vector<std::string> expected = {"false", "true", "-99", "default"};
    // Both bool answers become the stored text, since a stored bool overrides either default. For
    // "off" the row is false, false, -99, default.
    if (s.type == Type::Bool) expected[0] = expected[1] = s.text;
    if (s.type == Type::Int) expected[2] = s.text;
    if (s.type == Type::String) expected[3] = s.text;
    EXPECT_EQ(readAllWays(*store, s.key), expected) << s.key;
    std::optional<KeyValueStore::Entry> entry = store->get(s.key);
    ASSERT_TRUE(entry) << s.key;
    EXPECT_EQ(entry->type, s.type) << s.key;
    EXPECT_EQ(entry->value, s.text) << s.key;
  }
  EXPECT_TRUE(lines_.empty());
}

TEST_F(KeyValueStoreTest, AnOverwriteReplacesTheValueAndItsType) {
  auto store = KeyValueStore::open(":memory:");
  ASSERT_TRUE(store);
  store->setIntegerForKey("k", 1);
  store->setIntegerForKey("k", 2);
  EXPECT_EQ(store->getIntegerForKey("k", 0), 2);
  store->setStringForKey("k", "two");
  // The earlier int 2 must be gone as well: the key now answers -99 to the int getter, since a key
  // holds one value of one type.
  EXPECT_EQ(readAllWays(*store, "k"), (std::vector<std::string>{"false", "true", "-99", "two"}));
  store->setBoolForKey("k", true);
  EXPECT_EQ(readAllWays(*store, "k"), (std::vector<std::string>{"true", "true", "-99", "default"}));
  EXPECT_EQ(describe(store->entries()), (std::vector<std::string>{"k|0|true"}));
}

TEST_F(KeyValueStoreTest, EntriesComeInBytewiseKeyOrderWithTheirTextForms) {
  auto store = KeyValueStore::open(":memory:");
  ASSERT_TRUE(store);
  store->setStringForKey("b", "x y");
  store->setIntegerForKey("a2", -42);
  store->setBoolForKey("a", false);
  store->setBoolForKey("B", true);
  store->setIntegerForKey("", 7);
  store->setStringForKey("\xc3\xa9", "after every ASCII key");
  // By byte value the empty key comes first, then B (0x42), a (0x61), a2, b and last 0xc3, the
  // first byte of the accented letter. An order that ignored case would put B next to b.
  EXPECT_EQ(describe(store->entries()),
            (std::vector<std::string>{"|1|7", "B|0|true", "a|0|false", "a2|1|-42", "b|2|x y",
                                      "\xc3\xa9|2|after every ASCII key"}));
}

TEST_F(KeyValueStoreTest, EntriesWrittenBackByTheirTypeReadAsTheyWereGiven) {
  auto from = KeyValueStore::open(":memory:");
  auto to = KeyValueStore::open(":memory:");
  ASSERT_TRUE(from && to);
  for (const Sample& s : kSamples) write(*from, s);
  for (const KeyValueStore::Entry& e : from->entries()) EXPECT_TRUE(to->set(e)) << e.key;
  EXPECT_EQ(describe(to->entries()), describe(from->entries()));
  // An int entry whose text is not a decimal int writes nothing.
  for (const char* text : {"", "12x", "x", "2147483648", " 1"})
    EXPECT_FALSE(to->set({"bad", Type::Int, text})) << text;
  // The refused texts must not leave an entry behind. Among them, 2147483648 is one more than the
  // largest int, and " 1" is a text that stoi would have accepted.
  EXPECT_FALSE(to->get("bad"));
}

TEST_F(KeyValueStoreTest, FlushedValuesAreThereWhenTheFileIsOpenedAgain) {
  {
    auto store = KeyValueStore::open(file());
    ASSERT_TRUE(store);
    for (const Sample& s : kSamples) write(*store, s);
    EXPECT_TRUE(store->flush());
    // Overwrites a value that is already flushed, so the reopened file must show 5 and still hold
    // one entry per sample.
    store->setIntegerForKey("coin", 5);
    EXPECT_TRUE(store->flush());
  }
  auto store = KeyValueStore::open(file());
  ASSERT_TRUE(store);
  for (const Sample& s : kSamples) {
    std::optional<KeyValueStore::Entry> entry = store->get(s.key);
    ASSERT_TRUE(entry) << s.key;
    EXPECT_EQ(entry->value, s.key == "coin" ? "5" : s.text) << s.key;
  }
  EXPECT_EQ(store->entries().size(), kSamples.size());
  EXPECT_TRUE(lines_.empty());
}

TEST_F(KeyValueStoreTest, WritesNotYetFlushedAreKeptWhenTheStoreCloses) {
  // The store is a temporary and closes at the end of this statement, with no flush called. The
  // next line can therefore find the 12 only if closing wrote it.
  KeyValueStore::open(file())->setIntegerForKey("coin", 12);
  EXPECT_EQ(KeyValueStore::open(file())->getIntegerForKey("coin", 0), 12);
}

TEST_F(KeyValueStoreTest, OnlyTheWritingStoreSeesWritesBeforeTheFlushCommitsThemAllAtOnce) {
  auto writer = KeyValueStore::open(file());
  // Opened before anything is written, so the check after the flush also shows that a store
  // already open picks up another one's commit.
  auto reader = KeyValueStore::open(file());
  ASSERT_TRUE(writer && reader);
  writer->setIntegerForKey("coin", 30);
  writer->setBoolForKey("tutorial_done", true);
  writer->setStringForKey("version", "1.1");
  EXPECT_EQ(writer->getIntegerForKey("coin", 0), 30);
  EXPECT_EQ(writer->entries().size(), 3u);
  EXPECT_EQ(reader->getIntegerForKey("coin", 0), 0);
  EXPECT_TRUE(reader->entries().empty());
  ASSERT_TRUE(writer->flush());
  EXPECT_EQ(describe(reader->entries()), describe(writer->entries()));
  EXPECT_TRUE(lines_.empty());
}

TEST_F(KeyValueStoreTest, InMemoryStoresKeepTheirOwnValuesAndWriteNoFile) {
  auto first = KeyValueStore::open(":memory:");
  auto second = KeyValueStore::open(":memory:");
  ASSERT_TRUE(first && second);
  first->setIntegerForKey("coin", 3);
  EXPECT_TRUE(first->flush());
  EXPECT_EQ(first->getIntegerForKey("coin", 0), 3);
  EXPECT_EQ(second->getIntegerForKey("coin", 0), 0);
  // SQLite takes this name for a database in memory; had it been treated as a path, a file of that
  // name would now be in the working folder.
  EXPECT_FALSE(fs::exists(":memory:"));
  EXPECT_EQ(first->path(), ":memory:");
}

// A store on a save's bytes keeps writes and hands back every byte SQLite
// took for it when it closes, whether the bytes were its own entries, damage
// in place of a store, nothing, or a store SQLite could only read; a writer
// that outgrows the image's first pages included.
TEST_F(KeyValueStoreTest, AStoreOnASaveImageKeepsWritesAndGivesBackAllItsMemoryWhenItCloses) {
  {
    auto store = KeyValueStore::open(file());
    ASSERT_TRUE(store);
    for (const Sample& s : kSamples) write(*store, s);
    // The bytes are read straight from the file below, so the entries must be in the file itself
    // and not in its log; a flush alone would not promise that.
    ASSERT_TRUE(store->sync());
  }
  std::ifstream in(file(), std::ios::binary);
  const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(saved.empty());
  // A database with nothing in it yet: one page, the schema empty.
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file("empty.db").c_str(), &db), SQLITE_OK);
    // Setting the version makes SQLite write the first page; merely opening a new database leaves
    // the file with no bytes.
    EXPECT_EQ(sqlite3_exec(db, "PRAGMA user_version=1", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }
  std::ifstream emptyIn(file("empty.db"), std::ios::binary);
  std::string emptyReadOnly((std::istreambuf_iterator<char>(emptyIn)),
                            std::istreambuf_iterator<char>());
  ASSERT_FALSE(emptyReadOnly.empty());
  // A header naming a file format SQLite may read (without a log) but not
  // write, on the save and on the database with nothing in it.
  constexpr size_t kWriteVersion = 18, kReadVersion = 19;
  std::string readOnly = saved;
  for (std::string* bytes : {&readOnly, &emptyReadOnly}) {
    (*bytes)[kWriteVersion] = 3;
    (*bytes)[kReadVersion] = 1;
  }
  const struct {
    const char* what;
    std::string bytes;
    size_t entries;
  } kImages[] = {
      {"a save", saved, kSamples.size()},
      {"damaged bytes", "not a store at all", 0},
      {"no bytes", "", 0},
      {"a save SQLite can only read", readOnly, 0},
      {"an empty store SQLite can only read", emptyReadOnly, 0},
  };
  // The first open also sets up what SQLite keeps for the whole process.
  KeyValueStore::openImage(saved);
  for (const auto& image : kImages) {
    // Taken after the extra open above, so that memory SQLite keeps for the process is already
    // counted and is not mistaken for a leak.
    const sqlite3_int64 before = sqlite3_memory_used();
    {
      auto store = KeyValueStore::openImage(image.bytes);
      ASSERT_TRUE(store) << image.what;
      // An image that cannot be used gives a working empty store and not a failed open. That
      // includes the read-only save, whose entries are not taken over.
      EXPECT_EQ(store->entries().size(), image.entries) << image.what;
      // Some 20,000 bytes of values, enough to make the database grow by several pages.
      for (int i = 0; i < 200; ++i)
        store->setStringForKey("key " + std::to_string(i), std::string(100, 'x'));
      ASSERT_TRUE(store->flush()) << image.what;
    }
    // Compared after the inner block has closed the store; inside it the store's own memory would
    // still be counted.
    EXPECT_EQ(sqlite3_memory_used(), before) << image.what;
  }
}

TEST_F(KeyValueStoreTest, OpeningCreatesMissingParentFolders) {
  std::string path = file("a/b/c/save.db");
  auto store = KeyValueStore::open(path);
  ASSERT_TRUE(store);
  store->setIntegerForKey("coin", 1);
  EXPECT_TRUE(store->flush());
  EXPECT_TRUE(fs::is_regular_file(path));
  EXPECT_EQ(store->path(), path);
}

TEST_F(KeyValueStoreTest, OpeningFailsWithOneLogLineWhenTheFolderCannotBeMade) {
  std::ofstream(file("plain")) << "a file where a folder should be";
  // The parent "plain" is a regular file, so no folder can be made there. The open must fail
  // without replacing that file.
  EXPECT_FALSE(KeyValueStore::open(file("plain/save.db")));
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_NE(lines_[0].find("plain"), std::string::npos) << lines_[0];
  EXPECT_TRUE(fs::is_regular_file(file("plain")));
}

// Runs the store on the wrapped file system. It is registered as SQLite's default, so stores
// opened afterwards use it without being told. SQLite keeps the pointer it is given, so vfs_ has
// to live until it is unregistered. TearDown puts the switches back for the next test; g_used
// needs no reset, as it falls back when the files close.
class FailingDiskTest : public KeyValueStoreTest {
 protected:
  void SetUp() override {
    KeyValueStoreTest::SetUp();
    vfs_ = makeWrappedVfs();
    ASSERT_EQ(sqlite3_vfs_register(&vfs_, 1), SQLITE_OK);
  }
  void TearDown() override {
    g_failWrites = false;
    g_readOnly = false;
    g_room = 0;
    g_syncs.clear();
    sqlite3_vfs_unregister(&vfs_);
    KeyValueStoreTest::TearDown();
  }
  sqlite3_vfs vfs_{};
};

TEST_F(FailingDiskTest, ChangesAFailingDiskRefusedAreKeptAndWrittenWhenItWorksAgain) {
  {
    auto store = KeyValueStore::open(file());
    ASSERT_TRUE(store);
    store->setIntegerForKey("kept", 1);
    ASSERT_TRUE(store->flush());
    EXPECT_FALSE(store->cannotSave());
    g_failWrites = true;
    // The store must hold this change and the one after it through two failed flushes. The first
    // flush that works then writes both, which the reopened file shows at the end.
    store->setIntegerForKey("coin", 5);
    EXPECT_FALSE(store->flush());
    EXPECT_TRUE(store->cannotSave());
    store->setIntegerForKey("later", 7);
    EXPECT_FALSE(store->flush());
    // One line when saving starts to fail, not one a flush.
    ASSERT_EQ(lines_.size(), 1u);
    EXPECT_NE(lines_[0].find("commit"), std::string::npos) << lines_[0];
    EXPECT_EQ(store->getIntegerForKey("coin", 0), 5);
    EXPECT_EQ(store->entries().size(), 3u);
    g_failWrites = false;
    EXPECT_TRUE(store->flush());
    EXPECT_FALSE(store->cannotSave());
    // The second line marks the recovery, so a failure and its end cost two lines however many
    // flushes fail in between.
    EXPECT_EQ(lines_.size(), 2u);
  }
  lines_.clear();
  auto store = KeyValueStore::open(file());
  ASSERT_TRUE(store);
  EXPECT_TRUE(lines_.empty()) << lines_[0];
  EXPECT_EQ(describe(store->entries()),
            (std::vector<std::string>{"coin|1|5", "kept|1|1", "later|1|7"}));
}

TEST_F(FailingDiskTest, AFileThatCanOnlyBeReadOpensWithItsValuesAndSavesOnceItCanBeWritten) {
  {
    auto store = KeyValueStore::open(file());
    ASSERT_TRUE(store);
    store->setIntegerForKey("coin", 3);
    ASSERT_TRUE(store->flush());
  }
  // Set once the first store has closed, so that the file already holds a value and the next open
  // is the one that gets read access alone.
  g_readOnly = true;
  {
    auto store = KeyValueStore::open(file());
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->cannotSave());
    ASSERT_EQ(lines_.size(), 1u);
    EXPECT_NE(lines_[0].find("can only be read"), std::string::npos) << lines_[0];
    EXPECT_EQ(store->getIntegerForKey("coin", 0), 3);
    store->setIntegerForKey("coin", 4);
    EXPECT_FALSE(store->flush());
    EXPECT_EQ(store->getIntegerForKey("coin", 0), 4);
    g_readOnly = false;
    // The switch acts when a file is opened, so this flush can succeed only if the store opens the
    // save again by itself.
    EXPECT_TRUE(store->flush());
    EXPECT_FALSE(store->cannotSave());
    store->setIntegerForKey("coin", 6);
    // A second save after the recovery shows that writing goes on working and was not a single
    // success.
    EXPECT_TRUE(store->flush());
  }
  EXPECT_EQ(KeyValueStore::open(file())->getIntegerForKey("coin", 0), 6);
}

TEST_F(FailingDiskTest, ASaveHeldByAnotherConnectionWaitsInMemoryWithoutStallingTheFlush) {
  auto store = KeyValueStore::open(file());
  ASSERT_TRUE(store);
  store->setIntegerForKey("coin", 1);
  ASSERT_TRUE(store->flush());
  sqlite3* tool = nullptr;
  ASSERT_EQ(sqlite3_open(file().c_str(), &tool), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock at once, and it is held until the COMMIT below. The row
  // added here must survive next to the store's own.
  ASSERT_EQ(sqlite3_exec(tool, "BEGIN IMMEDIATE; INSERT INTO entries VALUES ('tool', 'int', 2)",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  store->setIntegerForKey("coin", 9);
  auto started = std::chrono::steady_clock::now();
  EXPECT_FALSE(store->flush());
  // A flush used to wait a whole second for the lock, then drop the write.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(500));
  EXPECT_TRUE(store->cannotSave());
  EXPECT_EQ(store->getIntegerForKey("coin", 0), 9);
  ASSERT_EQ(sqlite3_exec(tool, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(tool);
  EXPECT_TRUE(store->flush());
  EXPECT_FALSE(store->cannotSave());
  // Closes the store first, so that the comparison reads what reached the disk and not what was
  // waiting in memory.
  store.reset();
  EXPECT_EQ(describe(KeyValueStore::open(file())->entries()),
            (std::vector<std::string>{"coin|1|9", "tool|1|2"}));
}

TEST_F(FailingDiskTest, ALongSessionFitsInALittleRoomOnTheDisk) {
  // Room for the save, its log folded back often and cut short, and the
  // log's index: a log that grew to a thousand pages would need a megabyte.
  g_room = 96 * 1024;
  auto store = KeyValueStore::open(file());
  ASSERT_TRUE(store);
  int refused = 0;
  // There are 3000 commits but just 16 keys, as i % 15 reuses the slots. The data stays small, so
  // room could run out only through a log that keeps growing.
  for (int i = 0; i < 3000; ++i) {
    store->setIntegerForKey("coin", i);
    store->setStringForKey("slot_" + std::to_string(i % 15), std::string(40, 'a' + i % 26));
    if (!store->flush()) ++refused;
  }
  EXPECT_EQ(refused, 0);
  EXPECT_FALSE(store->cannotSave());
  EXPECT_TRUE(lines_.empty()) << lines_[0];
  EXPECT_LE(g_used, g_room);
  store.reset();
  // The limit is lifted so that the last check tests the saved value and not the room left for
  // opening.
  g_room = 0;
  EXPECT_EQ(KeyValueStore::open(file())->getIntegerForKey("coin", 0), 2999);
}

// Flushes reach the kernel only (a killed process keeps them, see
// StoreCrashTest); a sync, and the close at quitting, put everything in the
// file itself on the disk: the log synced, its pages moved in, the file synced.
TEST_F(FailingDiskTest, AFlushSyncsNothingWhileASyncAndTheCloseLeaveEverythingInTheFileOnTheDisk) {
  auto store = KeyValueStore::open(file());
  ASSERT_TRUE(store);
  const std::vector<std::string> logThenSave{"log", "save"};
  // The same steps run twice and differ in how they end: the first pass calls sync() on an open
  // store, the second closes it.
  for (int coin = 1; coin <= 2; ++coin) {
    // The first commit into an emptied log syncs the log's new header once;
    // the commits after it sync nothing.
    store->setIntegerForKey("coin", 0);
    ASSERT_TRUE(store->flush());
    // Forgets the syncs of the commit above, and also those from opening and closing the previous
    // pass's copy, which runs on the wrapped file system too.
    g_syncs.clear();
    store->setIntegerForKey("coin", coin);
    ASSERT_TRUE(store->flush());
    EXPECT_TRUE(g_syncs.empty()) << g_syncs[0];
    if (coin == 1) {
      ASSERT_TRUE(store->sync());
    } else {
      store.reset();
    }
    EXPECT_EQ(g_syncs, logThenSave) << coin;
    // The log may be gone after a close or cut to nothing after a sync; both count as empty.
    EXPECT_EQ(fs::exists(file() + "-wal") ? fs::file_size(file() + "-wal") : 0u, 0u) << coin;
    // The file alone, without its log, holds the last value.
    std::string copy = file("copy" + std::to_string(coin) + ".db");
    // The copy leaves the log behind, so a value still waiting there would be missing when the
    // copy is opened.
    fs::copy_file(file(), copy);
    EXPECT_EQ(KeyValueStore::open(copy)->getIntegerForKey("coin", 0), coin);
  }
  EXPECT_TRUE(lines_.empty()) << lines_[0];
}

}  // namespace
