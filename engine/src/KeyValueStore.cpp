#include "engine/KeyValueStore.h"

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

#include "engine/Log.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// While a store that could not open its file tries it again, the reason each
// try fails for is kept here instead of logged: the first was logged, and a
// try comes with every save.
thread_local std::string* g_quietReasons = nullptr;

void report(const std::string& line) {
  if (g_quietReasons) {
    *g_quietReasons = line;
    return;
  }
  logLine(line);
}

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

// Once open, a lock held elsewhere is never waited for: a write that finds
// the save busy stays pending and the next flush tries again, so a frame
// never stalls on it.
constexpr int kWriteWaitMs = 0;

// The log is folded into the file after this many pages and then cut back to
// nothing, so the save needs little more room than its own pages: some 32
// KiB of log at most instead of a megabyte.
constexpr int kCheckpointPages = 32;

// Per connection: commits that need no disk sync (see open()), the log's
// folding, and WAL for a file that is not in it yet (a file made elsewhere).
#ifdef __EMSCRIPTEN__
// In the browser the file lives in memory (Emscripten's IndexedDB file system
// keeps it in memory and stores whole files in IndexedDB when the page asks).
// WAL would need its shared-memory index, which that file system emulates by
// copying mapped memory, and it keeps commits in a second file. A rollback
// journal kept in a file (TRUNCATE, emptied at each commit) needs no shared
// memory: a copy taken in the middle of a transaction carries its journal,
// and the next start rolls it back.
constexpr const char* kConnectionSetup =
    "PRAGMA journal_mode=TRUNCATE; PRAGMA synchronous=NORMAL; PRAGMA journal_size_limit=0";
#else
constexpr const char* kConnectionSetup =
    "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA journal_size_limit=0";
#endif

// Readable: the entries table is there in its shape. Empty: a database with
// nothing in it yet, which needs the table made.
enum class Verdict { Readable, Empty, Broken, Unusable };

using Type = KeyValueStore::Type;

const char* typeTag(Type type) {
  switch (type) {
    case Type::Bool:
      return "bool";
    case Type::Int:
      return "int";
    case Type::String:
      return "string";
  }
  return "";
}

std::string columnText(sqlite3_stmt* s, int column) {
  const unsigned char* text = sqlite3_column_text(s, column);
  if (!text) return {};
  return std::string(reinterpret_cast<const char*>(text),
                     static_cast<size_t>(sqlite3_column_bytes(s, column)));
}

// The type of the row whose tag and value sit at columns `column` and
// `column + 1`, or nothing when the row is not one this store writes (an
// unknown tag, or a value of another kind or range), which then reads as absent.
std::optional<Type> rowType(sqlite3_stmt* s, int column) {
  int storage = sqlite3_column_type(s, column + 1);
  std::string tag = columnText(s, column);
  if (tag == "string") return storage == SQLITE_TEXT ? std::optional(Type::String) : std::nullopt;
  if (storage != SQLITE_INTEGER) return std::nullopt;
  sqlite3_int64 v = sqlite3_column_int64(s, column + 1);
  if (tag == "bool" && (v == 0 || v == 1)) return Type::Bool;
  if (tag == "int" && v >= INT_MIN && v <= INT_MAX) return Type::Int;
  return std::nullopt;
}

// The value at `column` as get() and entries() show it.
std::string valueText(sqlite3_stmt* s, int column, Type type) {
  switch (type) {
    case Type::Bool:
      return sqlite3_column_int64(s, column) ? "true" : "false";
    case Type::Int:
      return std::to_string(sqlite3_column_int64(s, column));
    case Type::String:
      return columnText(s, column);
  }
  return {};
}

// A value not yet written, as get() and entries() show it.
std::string shownValue(Type type, long long number, const std::string& text) {
  switch (type) {
    case Type::Bool:
      return number ? "true" : "false";
    case Type::Int:
      return std::to_string(number);
    case Type::String:
      return text;
  }
  return {};
}

std::string errorOf(sqlite3* db) {
  return sqlite3_errmsg(db);
}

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

// Runs setup statements; false (with the reason in `error`) when they fail.
bool run(sqlite3* db, const char* sql, std::string& error) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  error = message ? message : errorOf(db);
  sqlite3_free(message);
  return false;
}

// As above, but a failure closes the connection with one log line.
bool runOrClose(sqlite3* db, const std::string& path, const char* sql) {
  std::string error;
  if (run(db, sql, error)) return true;
  report("KeyValueStore: cannot set up " + path + ": " + error);
  sqlite3_close_v2(db);
  return false;
}

bool readOnly(sqlite3* db) {
  return sqlite3_db_readonly(db, "main") == 1;
}

// What a connection to a file keeps while the store is open.
void configure(sqlite3* db) {
  sqlite3_busy_timeout(db, kWriteWaitMs);
  sqlite3_wal_autocheckpoint(db, kCheckpointPages);
  // A readable store folds its log back in when it closes.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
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
  if (!path.empty()) {
    g_quietReasons = &reason;
    store = open(path);
    g_quietReasons = nullptr;
  }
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
  g_quietReasons = &reason;
  std::unique_ptr<KeyValueStore> file = open(path_);
  g_quietReasons = nullptr;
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

KeyValueStore::KeyValueStore(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}

KeyValueStore::~KeyValueStore() {
  // Changes not yet flushed get a last try when the store closes in good
  // order, and the game's quit leaves everything on the disk.
  if (!pending_.empty() && !flush())
    report("KeyValueStore: " + std::to_string(pending_.size()) + " changes to " + path_ +
           " are lost: the save could not be written before it closed");
  else if (!cannotSave_)
    checkpoint();
  finalizeStatements();
  sqlite3_close_v2(db_);
}

bool KeyValueStore::prepareStatements() {
  const std::pair<sqlite3_stmt**, const char*> statements[] = {
      {&select_, "SELECT type, value FROM entries WHERE key = ?1"},
      {&selectAll_, "SELECT key, type, value FROM entries ORDER BY key"},
      {&upsert_, "INSERT OR REPLACE INTO entries (key, type, value) VALUES (?1, ?2, ?3)"},
      {&begin_, "BEGIN IMMEDIATE"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
  };
  for (const auto& [statement, sql] : statements) {
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) !=
        SQLITE_OK) {
      report("KeyValueStore: cannot prepare \"" + std::string(sql) + "\" on " + path_ + ": " +
             errorOf(db_));
      return false;
    }
  }
  return true;
}

void KeyValueStore::finalizeStatements() {
  for (sqlite3_stmt** s : {&select_, &selectAll_, &upsert_, &begin_, &commit_, &rollback_}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
}

std::optional<Type> KeyValueStore::find(const std::string& key) const {
  sqlite3_bind_text64(select_, 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  int rc = sqlite3_step(select_);
  if (rc == SQLITE_ROW) return rowType(select_, 0);
  if (rc != SQLITE_DONE) report("KeyValueStore: cannot read " + path_ + ": " + errorOf(db_));
  return std::nullopt;
}

const KeyValueStore::Pending* KeyValueStore::pending(const std::string& key) const {
  auto it = pending_.find(key);
  return it == pending_.end() ? nullptr : &it->second;
}

bool KeyValueStore::getBoolForKey(const std::string& key, bool defaultValue) const {
  if (const Pending* p = pending(key)) return p->type == Type::Bool ? p->number != 0 : defaultValue;
  bool value = find(key) == Type::Bool ? sqlite3_column_int64(select_, 1) != 0 : defaultValue;
  sqlite3_reset(select_);
  return value;
}

int KeyValueStore::getIntegerForKey(const std::string& key, int defaultValue) const {
  if (const Pending* p = pending(key))
    return p->type == Type::Int ? static_cast<int>(p->number) : defaultValue;
  int value = find(key) == Type::Int ? sqlite3_column_int(select_, 1) : defaultValue;
  sqlite3_reset(select_);
  return value;
}

std::string KeyValueStore::getStringForKey(const std::string& key,
                                           const std::string& defaultValue) const {
  if (const Pending* p = pending(key)) return p->type == Type::String ? p->text : defaultValue;
  std::string value = find(key) == Type::String ? columnText(select_, 1) : defaultValue;
  sqlite3_reset(select_);
  return value;
}

// Writes wait in memory until flush(), so a batch of sets costs one commit
// and a set never touches the disk or its lock.
void KeyValueStore::setBoolForKey(const std::string& key, bool value) {
  pending_[key] = Pending{Type::Bool, value ? 1 : 0, {}};
  if (batches_ > 0) flushAtBatchEnd_ = true;
}

void KeyValueStore::setIntegerForKey(const std::string& key, int value) {
  pending_[key] = Pending{Type::Int, value, {}};
  if (batches_ > 0) flushAtBatchEnd_ = true;
}

void KeyValueStore::setStringForKey(const std::string& key, const std::string& value) {
  pending_[key] = Pending{Type::String, 0, value};
  if (batches_ > 0) flushAtBatchEnd_ = true;
}

bool KeyValueStore::set(const Entry& entry) {
  switch (entry.type) {
    case Type::Bool:
      setBoolForKey(entry.key, entry.value == "true");
      return true;
    case Type::Int: {
      int value = 0;
      const char* end = entry.value.data() + entry.value.size();
      auto [at, ec] = std::from_chars(entry.value.data(), end, value);
      if (ec != std::errc() || at != end) return false;
      setIntegerForKey(entry.key, value);
      return true;
    }
    case Type::String:
      setStringForKey(entry.key, entry.value);
      return true;
  }
  return false;
}

int KeyValueStore::commitPending(std::string& error) {
  int rc = sqlite3_step(begin_);
  if (rc != SQLITE_DONE) error = errorOf(db_);
  sqlite3_reset(begin_);
  if (rc != SQLITE_DONE) return rc;
  for (const auto& [key, p] : pending_) {
    sqlite3_bind_text64(upsert_, 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    sqlite3_bind_text(upsert_, 2, typeTag(p.type), -1, SQLITE_STATIC);
    if (p.type == Type::String) {
      sqlite3_bind_text64(upsert_, 3, p.text.data(), p.text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    } else {
      sqlite3_bind_int64(upsert_, 3, p.number);
    }
    rc = sqlite3_step(upsert_);
    if (rc != SQLITE_DONE) error = errorOf(db_);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    if (rc != SQLITE_DONE) break;
  }
  if (rc == SQLITE_DONE) {
    rc = sqlite3_step(commit_);
    if (rc != SQLITE_DONE) error = errorOf(db_);
    sqlite3_reset(commit_);
  }
  if (rc == SQLITE_DONE) return SQLITE_OK;
  // Nothing of a failed commit counts: its writes are all still pending.
  if (!sqlite3_get_autocommit(db_)) {
    sqlite3_step(rollback_);
    sqlite3_reset(rollback_);
  }
  return rc;
}

bool KeyValueStore::checkpoint() {
  return sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) ==
         SQLITE_OK;
}

bool KeyValueStore::sync() {
  if (batches_ > 0) {
    syncAtBatchEnd_ = true;
    return true;
  }
  return flush() && checkpoint();
}

KeyValueStore::Batch::~Batch() {
  if (--store_.batches_ > 0) return;
  // A batch that wrote nothing and asked for nothing leaves a save that
  // cannot be written alone until the next try is asked for: a frame does
  // not knock at a full disk sixty times a second.
  bool flush = std::exchange(store_.flushAtBatchEnd_, false);
  if (std::exchange(store_.syncAtBatchEnd_, false)) {
    store_.sync();
  } else if (flush) {
    store_.flush();
  }
}

bool KeyValueStore::reconnectWritable() {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
      readOnly(db)) {
    sqlite3_close_v2(db);
    return false;
  }
  std::string error;
  if (!run(db, kConnectionSetup, error)) {
    sqlite3_close_v2(db);
    return false;
  }
  configure(db);
  finalizeStatements();
  sqlite3_close_v2(db_);
  db_ = db;
  return prepareStatements();
}

bool KeyValueStore::flush() {
  if (batches_ > 0) {
    flushAtBatchEnd_ = true;
    return true;
  }
  if (pending_.empty() && !cannotSave_) return true;
  std::string error;
  int rc = SQLITE_OK;
  if (unopened_ && !attachFile()) {
    rc = SQLITE_CANTOPEN;
    error = "the file cannot be opened";
  } else if (readOnly(db_) && !reconnectWritable()) {
    rc = SQLITE_READONLY;
    error = "the file can only be read";
  } else if (!pending_.empty()) {
    rc = commitPending(error);
    // A full disk: the room the log takes comes back once its pages are in
    // the file, and the commit may fit then.
    if (rc == SQLITE_FULL) {
      checkpoint();
      rc = commitPending(error);
    }
  }
  if (rc == SQLITE_OK) {
    bool wrote = !pending_.empty();
    pending_.clear();
    if (std::exchange(cannotSave_, false))
      report("KeyValueStore: " + path_ + " can be written again; every change is saved");
    if (wrote && committed_) committed_();
    return true;
  }
  if (!std::exchange(cannotSave_, true))
    report("KeyValueStore: cannot commit to " + path_ + ": " + error + "; " +
           std::to_string(pending_.size()) +
           " changes are kept in memory and tried again at each flush");
  return false;
}

std::optional<KeyValueStore::Entry> KeyValueStore::get(const std::string& key) const {
  if (const Pending* p = pending(key))
    return Entry{key, p->type, shownValue(p->type, p->number, p->text)};
  std::optional<Entry> entry;
  if (std::optional<Type> type = find(key)) entry = Entry{key, *type, valueText(select_, 1, *type)};
  sqlite3_reset(select_);
  return entry;
}

std::vector<KeyValueStore::Entry> KeyValueStore::entries() const {
  std::vector<Entry> all;
  auto next = pending_.begin();
  auto addPendingBefore = [&](const std::string* key) {
    for (; next != pending_.end() && (!key || next->first < *key); ++next)
      all.push_back(Entry{next->first, next->second.type,
                          shownValue(next->second.type, next->second.number, next->second.text)});
  };
  int rc;
  while ((rc = sqlite3_step(selectAll_)) == SQLITE_ROW) {
    std::string key = columnText(selectAll_, 0);
    addPendingBefore(&key);
    // A pending write of the key stands for its row.
    if (next != pending_.end() && next->first == key) continue;
    if (std::optional<Type> type = rowType(selectAll_, 1))
      all.push_back(Entry{std::move(key), *type, valueText(selectAll_, 2, *type)});
  }
  if (rc != SQLITE_DONE) report("KeyValueStore: cannot read " + path_ + ": " + errorOf(db_));
  sqlite3_reset(selectAll_);
  addPendingBefore(nullptr);
  return all;
}

}  // namespace engine
