// Opening a store: the file inspected, set aside when it is not a readable
// store, or a store in memory; and a store on a save's bytes.
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <utility>

#include "StoreConnection.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"

namespace engine {

namespace {

// While a store that could not open its file tries it again, the reason each
// try fails for is kept here instead of logged: the first was logged, and a
// try comes with every save.
thread_local std::string* g_quietReasons = nullptr;

}  // namespace

namespace storeconnection {

void report(const std::string& line) {
  if (g_quietReasons) {
    *g_quietReasons = line;
    return;
  }
  logLine(line);
}

// open() with the reason it fails for kept in `reason` instead of logged.
std::unique_ptr<KeyValueStore> openQuietly(const std::string& path, std::string& reason) {
  g_quietReasons = &reason;
  std::unique_ptr<KeyValueStore> store = KeyValueStore::open(path);
  g_quietReasons = nullptr;
  return store;
}

std::string errorOf(sqlite3* db) {
  return sqlite3_errmsg(db);
}

bool run(sqlite3* db, const char* sql, std::string& error) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  error = message ? message : errorOf(db);
  sqlite3_free(message);
  return false;
}

std::string columnText(sqlite3_stmt* s, int column) {
  const unsigned char* text = sqlite3_column_text(s, column);
  if (!text) return {};
  return std::string(reinterpret_cast<const char*>(text),
                     static_cast<size_t>(sqlite3_column_bytes(s, column)));
}

bool readOnly(sqlite3* db) {
  return sqlite3_db_readonly(db, "main") == 1;
}

// Once open, a lock held elsewhere is never waited for: a write that finds
// the save busy stays pending and the next flush tries again, so a frame
// never stalls on it.
constexpr int kWriteWaitMs = 0;

// The log is folded into the file after this many pages and then cut back to
// nothing, so the save needs little more room than its own pages: some 32
// KiB of log at most instead of a megabyte.
constexpr int kCheckpointPages = 32;

void configure(sqlite3* db) {
  sqlite3_busy_timeout(db, kWriteWaitMs);
  sqlite3_wal_autocheckpoint(db, kCheckpointPages);
  // A readable store folds its log back in when it closes.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
}

}  // namespace storeconnection

using namespace storeconnection;

namespace {

namespace fs = std::filesystem;

// What stands in the way of a save file that cannot be opened, as far as
// the folder tells.
KeyValueStore::OpenProblem problemOf(const std::string& path) {
  std::error_code ec;
  fs::path file(path), parent = fs::path(path).parent_path();
  if (parent.empty()) parent = ".";
  if (fs::exists(file, ec) && !fs::is_regular_file(file, ec))
    return KeyValueStore::OpenProblem::NotAFile;
  fs::path folder = parent;
  while (!folder.empty() && !fs::exists(folder, ec) && folder != folder.parent_path())
    folder = folder.parent_path();
  if (!fs::is_directory(folder, ec)) return KeyValueStore::OpenProblem::NoFolder;
  if (::access(folder.c_str(), W_OK) != 0) return KeyValueStore::OpenProblem::ReadOnly;
  fs::space_info room = fs::space(folder, ec);
  if (!ec && room.available < 64 * 1024) return KeyValueStore::OpenProblem::DiskFull;
  return KeyValueStore::OpenProblem::Other;
}

// One row per key. The value keeps SQLite's own storage class: an integer for
// bool and int entries, text for strings. Without a rowid the table is the
// key's b-tree itself, so a lookup is one search and rows come in key order
// (bytewise, SQLite's default collation).
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS entries ("
    "key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL) WITHOUT ROWID";

// The shape kCreateTable gives, one "name type notnull pk" row per column.
constexpr const char* kColumnsQuery =
    "SELECT name || ' ' || type || ' ' || \"notnull\" || ' ' || pk "
    "FROM pragma_table_info('entries')";
const std::vector<std::string> kColumns = {"key TEXT 1 1", "type TEXT 1 0", "value  1 0"};

// The files SQLite keeps beside a database: the write-ahead log, its index and
// the rollback journal. A log left beside a fresh file would be replayed into
// it, so they go wherever their database goes.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

// Opening may wait this long for another process (a tool reading the file)
// to let go of a lock: it happens once, before the first frame.
constexpr int kOpenWaitMs = 1000;

// Readable: the entries table is there in its shape. Empty: a database with
// nothing in it yet, which needs the table made.
enum class Verdict { Readable, Empty, Broken, Unusable };

// Runs a statement yielding one column and gathers its rows as text. Returns
// SQLite's result code (SQLITE_OK when every row came) and its message.
int collect(sqlite3* db, const char* sql, std::vector<std::string>& rows, std::string& error) {
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
  if (rc == SQLITE_OK) {
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) rows.push_back(columnText(s, 0));
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
  }
  if (rc != SQLITE_OK) error = errorOf(db);
  sqlite3_finalize(s);
  return rc;
}

// Reads the whole file now, so that damage shows at open rather than at some
// later read. An error of the moment (a lock held elsewhere, a failing or full
// disk, no memory, no permission) is no reason to set a good save aside; any
// other failure to read it (not a database, corrupt, a schema format this
// SQLite does not know) says the file itself is bad.
Verdict inspect(sqlite3* db, std::string& reason) {
  auto failed = [&](int rc) {
    switch (rc & 0xff) {
      case SQLITE_BUSY:
      case SQLITE_LOCKED:
      case SQLITE_IOERR:
      case SQLITE_CANTOPEN:
      case SQLITE_NOMEM:
      case SQLITE_READONLY:
      case SQLITE_FULL:
      case SQLITE_PERM:
      case SQLITE_INTERRUPT:
      case SQLITE_AUTH:
        return Verdict::Unusable;
      default:
        return Verdict::Broken;
    }
  };
  std::vector<std::string> check;
  if (int rc = collect(db, "PRAGMA quick_check", check, reason)) return failed(rc);
  if (check != std::vector<std::string>{"ok"}) {
    reason = "integrity check: " + (check.empty() ? std::string("no answer") : check.front());
    // The check reports several findings in one text; the log keeps one line.
    std::replace(reason.begin(), reason.end(), '\n', ' ');
    return Verdict::Broken;
  }
  std::vector<std::string> columns;
  if (int rc = collect(db, kColumnsQuery, columns, reason)) return failed(rc);
  if (columns.empty()) {
    std::vector<std::string> objects;
    if (int rc = collect(db, "SELECT name FROM sqlite_master", objects, reason)) return failed(rc);
    if (objects.empty()) return Verdict::Empty;
    reason = "a database without an entries table";
    return Verdict::Broken;
  }
  if (columns != kColumns) {
    reason = "the entries table has another shape";
    return Verdict::Broken;
  }
  return Verdict::Readable;
}

// Whether anything, even a dangling link, has this name.
bool present(const std::string& name) {
  std::error_code ignored;
  return fs::exists(fs::symlink_status(name, ignored));
}

bool taken(const std::string& name) {
  if (present(name)) return true;
  for (const char* suffix : kCompanions)
    if (present(name + suffix)) return true;
  return false;
}

// Moves the file and its companions to "<path>.broken-<unix time>", with
// "-2", "-3"... added when an earlier set-aside has that name, so none is ever
// overwritten. False with the reason when a move fails.
bool setAside(const std::string& path, std::string& aside, std::string& error) {
  std::string base = path + ".broken-" + std::to_string(static_cast<long long>(std::time(nullptr)));
  aside = base;
  for (int n = 2; taken(aside); ++n) aside = base + "-" + std::to_string(n);
  std::error_code ec;
  fs::rename(path, aside, ec);
  for (const char* suffix : kCompanions) {
    if (ec) break;
    if (present(path + suffix)) fs::rename(path + suffix, aside + suffix, ec);
  }
  if (ec) error = ec.message();
  return !ec;
}

sqlite3* connect(const std::string& path) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    report("KeyValueStore: cannot open " + path + ": " +
           (db ? errorOf(db) : std::string(sqlite3_errstr(rc))));
    sqlite3_close_v2(db);
    return nullptr;
  }
  sqlite3_busy_timeout(db, kOpenWaitMs);
  // Until the file has passed inspect(), closing must not copy the log into
  // it: a broken file is set aside exactly as it was found.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  return db;
}

// Opens the file, setting it aside and starting afresh when it is broken;
// `hasTable` says whether the store's table is there already.
sqlite3* connectReadable(const std::string& path, std::string& aside, bool& hasTable) {
  hasTable = false;
  sqlite3* db = connect(path);
  if (!db || path == ":memory:") return db;
  std::string reason;
  switch (inspect(db, reason)) {
    case Verdict::Readable:
      hasTable = true;
      return db;
    case Verdict::Empty:
      return db;
    case Verdict::Unusable:
      report("KeyValueStore: cannot read " + path + ": " + reason);
      sqlite3_close_v2(db);
      return nullptr;
    case Verdict::Broken:
      break;
  }
  sqlite3_close_v2(db);
  std::string error;
  if (!setAside(path, aside, error)) {
    report("KeyValueStore: " + path + " is not a readable store (" + reason +
           ") and cannot be moved aside: " + error);
    return nullptr;
  }
  report("KeyValueStore: " + path + " is not a readable store (" + reason + "); moved it to " +
         aside + " and started a fresh store");
  return connect(path);
}

// As above, but a failure closes the connection with one log line.
bool runOrClose(sqlite3* db, const std::string& path, const char* sql) {
  std::string error;
  if (run(db, sql, error)) return true;
  report("KeyValueStore: cannot set up " + path + ": " + error);
  sqlite3_close_v2(db);
  return false;
}

// A copy of a save file's bytes in memory SQLite may own, or null when there
// is no memory for it. A file in WAL mode says so at bytes 18 and 19. Memory
// has no log beside it, and the file's log is not in the image, so the copy
// reads as what the file holds without one: the same pages in rollback mode.
unsigned char* imageCopy(const std::string& bytes) {
  auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size()));
  if (!copy) return nullptr;
  std::memcpy(copy, bytes.data(), bytes.size());
  constexpr size_t kWriteVersion = 18, kReadVersion = 19;
  constexpr unsigned char kLegacy = 1, kWal = 2;
  if (bytes.size() > kReadVersion && copy[kWriteVersion] == kWal && copy[kReadVersion] == kWal)
    copy[kWriteVersion] = copy[kReadVersion] = kLegacy;
  return copy;
}

// Puts the image (from imageCopy(), or null for an empty one) in place of
// the connection's database. SQLite frees it at close, and the pages it
// grows to as well.
int deserialize(sqlite3* db, unsigned char* image, size_t size) {
  auto n = static_cast<sqlite3_int64>(size);
  return sqlite3_deserialize(db, "main", image, n, n,
                             SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE);
}

// The bytes of a store with its table and nothing in it, made once: a fresh
// store in memory starts from a copy rather than making its table, which
// parses and writes the schema at several times the cost of the rest of an
// open. Empty when they could not be made.
const std::string& freshImage() {
  static const std::string image = [] {
    std::string bytes;
    sqlite3* db = nullptr;
    std::string error;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
        run(db, kCreateTable, error)) {
      sqlite3_int64 size = 0;
      unsigned char* data = sqlite3_serialize(db, "main", &size, 0);
      if (data) bytes.assign(reinterpret_cast<const char*>(data), static_cast<size_t>(size));
      sqlite3_free(data);
    }
    sqlite3_close_v2(db);
    return bytes;
  }();
  return image;
}

}  // namespace

std::unique_ptr<KeyValueStore> KeyValueStore::open(const std::string& path) {
  fs::path parent = fs::path(path).parent_path();
  std::error_code ec;
  if (path != ":memory:" && !parent.empty() && !fs::is_directory(parent, ec) &&
      !fs::create_directories(parent, ec)) {
    report("KeyValueStore: cannot create the folder " + parent.string() + ": " + ec.message());
    return nullptr;
  }
  std::string aside;
  bool hasTable = false;
  sqlite3* db = connectReadable(path, aside, hasTable);
  if (!db) return nullptr;
  // WAL (in the browser, TRUNCATE: see kConnectionSetup) with
  // synchronous=NORMAL. A commit appends its pages to the log with
  // write(); once that returns the bytes belong to the kernel, so a killed
  // process loses nothing it flushed. Log frames carry checksums, so a commit
  // cut short is ignored at the next open, never half-applied, and the file
  // itself changes only at checkpoints, after the log is synced. The log is not
  // synced per commit (FULL would), so only a crash of the whole system can
  // drop the last commits, and even that leaves a consistent file: the game
  // commits after every frame that saved, and a disk sync each time would cost
  // far more than those few seconds of play are worth (the game commits
  // once a frame that changed something).
  //
  // Pages of 1 KiB (set before the file has any): each commit of one changed
  // value appends its page to the log, and every byte of the log reaches the
  // disk at the next checkpoint, so small pages make each write cheaper. A
  // save of a few hundred short values needs no bigger ones.
  //
  // A file that can only be read keeps the mode it has.
  bool writable = !readOnly(db);
  if (writable && !runOrClose(db, path, "PRAGMA page_size=1024")) return nullptr;
  if (writable && !runOrClose(db, path, kConnectionSetup)) return nullptr;
  std::unique_ptr<KeyValueStore> store = setUp(db, path, hasTable);
  if (!store) return nullptr;
  configure(db);
  store->setAside_ = aside;
  if (!writable) {
    store->cannotSave_ = true;
    report("KeyValueStore: " + path +
           " can only be read; changes stay in memory until it can be written");
  }
  return store;
}

std::unique_ptr<KeyValueStore> KeyValueStore::openOrKeepInMemory(const std::string& path) {
  // An empty path is a player with no folder to keep a save in at all.
  std::string reason = "KeyValueStore: no folder to keep the save in";
  std::unique_ptr<KeyValueStore> store;
  if (!path.empty()) store = openQuietly(path, reason);
  if (store) return store;
  store = open(":memory:");
  if (!store) return nullptr;
  store->path_ = path;
  store->unopened_ = true;
  store->cannotSave_ = true;
  store->openProblem_ = path.empty() ? OpenProblem::NoFolder : problemOf(path);
  report(reason +
         "; the game goes on with its progress in memory and tries the file again at "
         "each save");
  return store;
}

bool KeyValueStore::attachFile() {
  if (path_.empty()) return false;
  std::string reason;
  std::unique_ptr<KeyValueStore> file = openQuietly(path_, reason);
  if (!file) {
    openProblem_ = problemOf(path_);
    return false;
  }
  // The file's connection becomes this store's; what the game wrote meanwhile
  // is still pending and goes into the file with the next commit.
  finalizeStatements();
  sqlite3_close_v2(db_);
  file->finalizeStatements();
  db_ = std::exchange(file->db_, nullptr);
  file->cannotSave_ = true;  // its close has no connection left to check
  setAside_ = file->setAside_;
  unopened_ = false;
  openProblem_ = OpenProblem::None;
  return prepareStatements();
}

std::unique_ptr<KeyValueStore> KeyValueStore::openImage(const std::string& bytes) {
  const std::string name = ":memory:";
  sqlite3* db = connect(name);
  if (!db) return nullptr;
  bool hasTable = false;
  if (!bytes.empty()) {
    unsigned char* copy = imageCopy(bytes);
    if (!copy) {
      report("KeyValueStore: no memory for a save image of " + std::to_string(bytes.size()) +
             " bytes");
      sqlite3_close_v2(db);
      return nullptr;
    }
    int rc = deserialize(db, copy, bytes.size());
    std::string reason = rc == SQLITE_OK ? std::string() : errorOf(db);
    Verdict verdict = rc == SQLITE_OK ? inspect(db, reason) : Verdict::Broken;
    // Bytes SQLite may read but not write (their header names a newer file
    // format) could never keep a write: memory, unlike a file, never becomes
    // writable later.
    if ((verdict == Verdict::Readable || verdict == Verdict::Empty) && readOnly(db)) {
      verdict = Verdict::Broken;
      reason = "a file format this SQLite can only read";
    }
    hasTable = verdict == Verdict::Readable;
    // With no disk to blame, any failure to read the image is the image's own.
    if (verdict != Verdict::Readable && verdict != Verdict::Empty) {
      report("KeyValueStore: the save image is not a readable store (" + reason +
             "); started a fresh store");
      // A fresh store in its place: the connection stays, and nothing of the
      // bad bytes with it.
      const std::string& fresh = freshImage();
      unsigned char* freshCopy = fresh.empty() ? nullptr : imageCopy(fresh);
      hasTable = freshCopy != nullptr;
      if (deserialize(db, freshCopy, hasTable ? fresh.size() : 0) != SQLITE_OK) {
        report("KeyValueStore: cannot start a fresh store in memory: " + errorOf(db));
        sqlite3_close_v2(db);
        return nullptr;
      }
    }
  }
  return setUp(db, name, hasTable);
}

std::unique_ptr<KeyValueStore> KeyValueStore::setUp(sqlite3* db, const std::string& path,
                                                    bool hasTable) {
  // A store whose table passed inspection needs no statement to make it.
  if (!hasTable && !runOrClose(db, path, kCreateTable)) return nullptr;
  std::unique_ptr<KeyValueStore> store(new KeyValueStore(db, path));
  if (!store->prepareStatements()) return nullptr;
  return store;
}

}  // namespace engine
