/*
 * Checks that a key-value store kept in an SQLite file survives killed writers and damaged files.
 * The main test forks a child that flushes numbered writes and reports each one through a pipe,
 * kills it, reopens the file and compares it with the state computed from the write numbers alone.
 * The other tests put damaged or foreign files in the store's place and expect them to be moved
 * aside whole, with one log line and a working new store. A store whose log was merely left behind
 * by a killed writer must be kept.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/KeyValueStore.h"
#include "engine/Log.h"

namespace {

namespace fs = std::filesystem;
using engine::KeyValueStore;

class StoreCrashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place, so it needs a writable string, and the folder's real name
    // is read back from that same string.
    std::string pattern = (fs::temp_directory_path() / "storecrash-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    path_ = (dir_ / "save.db").string();
    engine::setLogSink([this](const std::string& line) { lines_.push_back(line); });
  }
  void TearDown() override {
    engine::setLogSink(nullptr);
    fs::remove_all(dir_);
  }

  fs::path dir_;
  std::string path_;
  std::vector<std::string> lines_;
};

// Write number i: its key, type and value follow from i alone, so the parent
// can tell exactly which writes a file holds. Forty keys of all three types
// are overwritten again and again; some strings run over several pages.
constexpr int kKeys = 40;

// Write 40 sets key_0 to the integer 40 * 7 - 5000 = -4720; write 41 sets key_1 to "true", as 41 /
// 40 is odd; write 2 sets key_2 to "v2" and 74 x's. The slot picks both key and type, so a key
// never changes its type.
KeyValueStore::Entry writeNumber(int i) {
  int slot = i % kKeys;
  std::string key = "key_" + std::to_string(slot);
  switch (slot % 3) {
    case 0:
      return {key, KeyValueStore::Type::Int, std::to_string(i * 7 - 5000)};
    case 1:
      return {key, KeyValueStore::Type::Bool, (i / kKeys) % 2 ? "true" : "false"};
    default:
      return {key, KeyValueStore::Type::String,
              "v" + std::to_string(i) + std::string(static_cast<size_t>(i * 37 % 9000), 'x')};
  }
}

// Flattens entries to strings, which compare directly and print readably when a test fails.
std::vector<std::string> describe(const std::vector<KeyValueStore::Entry>& entries) {
  std::vector<std::string> out;
  for (const auto& e : entries)
    out.push_back(e.key + "|" + std::to_string(static_cast<int>(e.type)) + "|" + e.value);
  return out;
}

// The store's entries after writes 0 .. n-1.
std::vector<std::string> stateAfter(int n) {
  // The map sorts by key as text, so key_10 comes before key_2. The results are compared as
  // ordered lists, so the store's entries() has to return them in that order too.
  std::map<std::string, KeyValueStore::Entry> state;
  for (int i = 0; i < n; ++i) {
    KeyValueStore::Entry e = writeNumber(i);
    state.insert_or_assign(e.key, e);
  }
  std::vector<KeyValueStore::Entry> entries;
  for (auto& [key, e] : state) entries.push_back(e);
  return describe(entries);
}

// The child: from write `first` on, writes and flushes one value at a time
// and reports the number of each write whose flush returned, until killed.
[[noreturn]] void runWriter(const std::string& path, int first, int report) {
  // The child leaves through _exit, so it does not run the exit handlers or flush the buffers it
  // inherited from the test process. The distinct codes show in the parent's failure message which
  // step stopped it.
  std::unique_ptr<KeyValueStore> store = KeyValueStore::open(path);
  if (!store) _exit(3);
  for (int i = first;; ++i) {
    store->set(writeNumber(i));
    // The report goes out only after the flush has succeeded, so a number in the pipe is a promise
    // that the write is in the file.
    if (!store->flush()) _exit(4);
    if (write(report, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(5);
  }
}

// Collects one whole int even if the pipe delivers it in pieces. False means the end of the pipe
// or an error, and value may then be partly overwritten, so callers use it only after true.
bool readReport(int fd, int& value) {
  char* at = reinterpret_cast<char*>(&value);
  size_t got = 0;
  while (got < sizeof value) {
    ssize_t n = read(fd, at + got, sizeof value - got);
    if (n <= 0) return false;
    got += static_cast<size_t>(n);
  }
  return true;
}

TEST_F(StoreCrashTest, EveryWriteWhoseFlushReturnedSurvivesAKillAtARandomMoment) {
  // The fixed seed repeats the same waits on each run, but where the kill lands in the child's
  // work still depends on scheduling.
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> reportsBeforeKill(0, 600);
  std::uniform_int_distribution<int> extraMicroseconds(0, 300);
  // Writes 0 .. committed-1 are in the file.
  int committed = 0;
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeFds[0]);
      runWriter(path_, committed, pipeFds[1]);
    }
    // The parent must close its own copy of the write end; while that is open, the draining loop
    // below would never see the end of the pipe and would hang.
    close(pipeFds[1]);
    int flushed = committed;
    // Zero is a possible draw and kills the child at about the time it opens the store, so the
    // opening is tested as well.
    int wanted = reportsBeforeKill(random);
    int reported = 0;
    for (int n = 0; n < wanted && readReport(pipeFds[0], reported); ++n) {
      // Reports must follow on without a gap: with 10 writes committed the first report is 10, and
      // flushed becomes 11.
      EXPECT_EQ(reported, flushed);
      flushed = reported + 1;
    }
    usleep(static_cast<useconds_t>(extraMicroseconds(random)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Reports sent before the kill stay in the pipe after the child is gone. Each stands for a
    // finished flush, so they have to be counted before the file is judged.
    while (readReport(pipeFds[0], reported)) {
      EXPECT_EQ(reported, flushed);
      flushed = reported + 1;
    }
    close(pipeFds[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer stopped by itself with status " << status;

    // The store is local to the round and closes at its end, so no open SQLite connection is
    // carried into the next fork.
    std::unique_ptr<KeyValueStore> store = KeyValueStore::open(path_);
    ASSERT_TRUE(store);
    ASSERT_TRUE(lines_.empty()) << lines_[0];
    // The kill may fall between a flush and its report, so one more write may be in.
    std::vector<std::string> found = describe(store->entries());
    if (found == stateAfter(flushed)) {
      committed = flushed;
    } else {
      // One unreported write is the most that can be there, since the child reports each before
      // starting the next. The next round starts from the count actually found.
      ASSERT_EQ(found, stateAfter(flushed + 1)) << "after " << flushed << " flushed writes";
      committed = flushed + 1;
    }
  }
}

std::string bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The same seed gives the same bytes, so a test can compute the expected contents again instead of
// keeping them.
std::string randomBytes(size_t n, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(n, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

void makeDatabase(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}

// The inner scope closes the store, which lets SQLite fold its log into the main file and delete
// it. The check for -wal makes sure of that, since cutting the file in half has to lose data that
// no log could restore.
void makeTruncatedStore(const std::string& path) {
  {
    auto store = KeyValueStore::open(path);
    ASSERT_TRUE(store);
    for (int i = 0; i < 300; ++i)
      store->setStringForKey("key_" + std::to_string(i), std::string(200, 'a' + i % 26));
    ASSERT_TRUE(store->flush());
  }
  ASSERT_FALSE(fs::exists(path + "-wal"));
  fs::resize_file(path, fs::file_size(path) / 2);
}

// The files in the folder whose names start with `prefix`.
std::vector<std::string> filesStarting(const fs::path& dir, const std::string& prefix) {
  std::vector<std::string> names;
  for (const auto& f : fs::directory_iterator(dir)) {
    std::string name = f.path().filename().string();
    // Searching backwards from position 0 can match only at the start of the name.
    if (name.rfind(prefix, 0) == 0) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

struct Damage {
  const char* name;
  std::function<void(const std::string& path)> make;
};

TEST_F(StoreCrashTest, AFileThatIsNoStoreIsSetAsideWholeAndAFreshStoreStarts) {
  const Damage damages[] = {
      {"garbage", [](const std::string& p) { writeBytes(p, randomBytes(5000, 1)); }},
      {"truncated store", makeTruncatedStore},
      {"database of something else",
       [](const std::string& p) { makeDatabase(p, "CREATE TABLE scores (name, points)"); }},
      {"entries table of another shape",
       [](const std::string& p) { makeDatabase(p, "CREATE TABLE entries (key TEXT, v TEXT)"); }},
      {"garbage with a stale log and index",
       [](const std::string& p) {
         writeBytes(p, randomBytes(4096, 2));
         writeBytes(p + "-wal", randomBytes(8192, 3));
         writeBytes(p + "-shm", randomBytes(32768, 4));
       }},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.name);
    // Each case starts in an empty folder, so files set aside by the case before do not count
    // towards this one.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    lines_.clear();
    damage.make(path_);
    // The index (-shm) is rebuilt from the log whenever SQLite reads it, so
    // only its place is kept, not its bytes.
    std::map<std::string, std::string> before;
    for (const char* suffix : {"", "-wal"})
      if (fs::exists(path_ + suffix)) before[suffix] = bytesOf(path_ + suffix);

    std::string toldAside;
    {
      auto store = KeyValueStore::open(path_);
      ASSERT_TRUE(store);
      ASSERT_EQ(lines_.size(), 1u);
      EXPECT_TRUE(store->entries().empty());
      toldAside = store->setAsidePath();
      store->setIntegerForKey("coin", 9);
      EXPECT_TRUE(store->flush());
    }
    // Reading a store in WAL mode makes its log and index, and they go aside too.
    std::vector<std::string> aside = filesStarting(dir_, "save.db.broken-");
    ASSERT_GE(aside.size(), before.size());
    // The names are sorted and the main file's name is the shortest, so it comes before its own
    // -wal and -shm companions.
    std::string broken = (dir_ / aside.front()).string();
    // The store tells where the file went, for the game to tell the player.
    EXPECT_EQ(toldAside, broken);
    EXPECT_NE(lines_[0].find(broken), std::string::npos) << lines_[0];
    for (const auto& [suffix, bytes] : before)
      EXPECT_TRUE(bytesOf(broken + suffix) == bytes) << "the bytes of " << broken + suffix;
    // Besides the files set aside only save.db itself may remain; the new store was closed above,
    // so its own log and index must be gone.
    EXPECT_EQ(filesStarting(dir_, "save.db").size(), aside.size() + 1) << "files left beside";

    auto reopened = KeyValueStore::open(path_);
    ASSERT_TRUE(reopened);
    // Still the one line from the first opening: the new file is accepted as a store, and
    // setAsidePath is empty because this opening moved nothing.
    EXPECT_EQ(lines_.size(), 1u);
    EXPECT_EQ(reopened->getIntegerForKey("coin", 0), 9);
    EXPECT_EQ(reopened->setAsidePath(), "");
  }
}

TEST_F(StoreCrashTest, ABrokenFileNeverReplacesOneSetAsideBefore) {
  for (unsigned seed = 1; seed <= 3; ++seed) {
    writeBytes(path_, randomBytes(3000, seed));
    // The returned store is a temporary and closes at once, so the next round overwrites a closed
    // file.
    ASSERT_TRUE(KeyValueStore::open(path_));
  }
  std::vector<std::string> aside = filesStarting(dir_, "save.db.broken-");
  ASSERT_EQ(aside.size(), 3u);
  std::vector<std::string> contents;
  for (const std::string& name : aside) contents.push_back(bytesOf((dir_ / name).string()));
  // Both lists are sorted because the order of the names need not be the order in which the files
  // were set aside.
  std::sort(contents.begin(), contents.end());
  std::vector<std::string> expected = {randomBytes(3000, 1), randomBytes(3000, 2),
                                       randomBytes(3000, 3)};
  std::sort(expected.begin(), expected.end());
  EXPECT_TRUE(contents == expected);
  EXPECT_EQ(lines_.size(), 3u);
}

TEST_F(StoreCrashTest, AGoodStoreWithALogLeftByAKilledWriterIsNotSetAside) {
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::unique_ptr<KeyValueStore> store = KeyValueStore::open(path_);
    if (!store) _exit(3);
    store->setIntegerForKey("coin", 77);
    if (!store->flush()) _exit(4);
    // The child kills itself with the store still open, so the log is not folded into the main
    // file as a normal close would do.
    kill(getpid(), SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  // Makes sure the case is the intended one: without a leftover log, the checks below would show
  // nothing about recovering from it.
  ASSERT_TRUE(fs::exists(path_ + "-wal"));
  auto store = KeyValueStore::open(path_);
  ASSERT_TRUE(store);
  EXPECT_TRUE(lines_.empty());
  EXPECT_EQ(store->getIntegerForKey("coin", 0), 77);
  EXPECT_TRUE(filesStarting(dir_, "save.db.broken-").empty());
}

}  // namespace
