/*
 * Keeps typed key-value entries in an SQLite table, with writes held in pending_ until flush()
 * commits them in one transaction. Reads look in pending_ first and then in the table, so a value
 * just set is seen at once. A failed commit leaves pending_ whole for the next flush, and
 * cannotSave_ remembers the failure so that it is reported once, not at each try. While a Batch is
 * alive, flush() and sync() only note the request, and the outermost Batch carries it out when it
 * ends.
 */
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

#include "StoreConnection.h"
#include "engine/Log.h"

namespace engine {

using namespace storeconnection;

namespace {

using Type = KeyValueStore::Type;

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
  // The column holds 64 bits, so an "int" row of 3000000000 counts as absent instead of being cut
  // down to a wrong number.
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

}  // namespace

const char* KeyValueStore::typeName(Type type) {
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

KeyValueStore::KeyValueStore(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}

KeyValueStore::~KeyValueStore() {
  // Changes not yet flushed get a last try when the store closes in good
  // order, and the game's quit leaves everything on the disk.
  if (!pending_.empty() && !flush())
    report("KeyValueStore: " + std::to_string(pending_.size()) + " changes to " + path_ +
           " are lost: the save could not be written before it closed");
  else if (!cannotSave_)
    checkpoint();
  // Statements go before the connection: sqlite3_close_v2 keeps a connection half alive for as
  // long as any statement on it remains.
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

// sqlite3_finalize does nothing on null, so clearing each pointer makes a second call harmless and
// leaves nothing pointing into a connection about to be replaced.
void KeyValueStore::finalizeStatements() {
  for (sqlite3_stmt** s : {&select_, &selectAll_, &upsert_, &begin_, &commit_, &rollback_}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
}

// On a match select_ stays on its row, so the caller can read the value from column 1 and must
// then reset the statement. Until that reset the open read can keep a checkpoint from finishing.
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
  // A pending write hides the stored row even when its type differs: after a pending string under
  // this key, the default comes back, not the old bool.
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
  // columnText copies the text out before the reset, which ends the life of SQLite's own buffer.
  std::string value = find(key) == Type::String ? columnText(select_, 1) : defaultValue;
  sqlite3_reset(select_);
  return value;
}

// Writes wait in memory until flush(), so a batch of sets costs one commit
// and a set never touches the disk or its lock.
void KeyValueStore::setBoolForKey(const std::string& key, bool value) {
  // A later set of the same key replaces the earlier one, so only the last value is written.
  // Outside a batch nothing is scheduled and the value waits for the next flush().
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
      // The whole text must be a number that fits an int: "12" passes, while "", "12x" and
      // "3000000000" return false and store nothing.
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

// Writes all of pending_ in one transaction and returns SQLITE_OK or the code of the step that
// failed, with its message in `error`. It does not clear pending_; flush() does that once the
// commit has succeeded.
int KeyValueStore::commitPending(std::string& error) {
  // BEGIN IMMEDIATE takes the write lock now, so a save locked elsewhere fails here before any row
  // is written.
  int rc = sqlite3_step(begin_);
  if (rc != SQLITE_DONE) error = errorOf(db_);
  sqlite3_reset(begin_);
  if (rc != SQLITE_DONE) return rc;
  for (const auto& [key, p] : pending_) {
    sqlite3_bind_text64(upsert_, 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    // SQLITE_STATIC lets SQLite use the pointer without copying, which holds because typeName()
    // returns string literals.
    sqlite3_bind_text(upsert_, 2, typeName(p.type), -1, SQLITE_STATIC);
    if (p.type == Type::String) {
      sqlite3_bind_text64(upsert_, 3, p.text.data(), p.text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    } else {
      sqlite3_bind_int64(upsert_, 3, p.number);
    }
    rc = sqlite3_step(upsert_);
    // The message is taken before the reset and any rollback, as later calls on the connection can
    // replace it.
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

// TRUNCATE moves the log's pages into the database file and then cuts the log to zero length,
// which gives its disk space back.
bool KeyValueStore::checkpoint() {
  return sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) ==
         SQLITE_OK;
}

// Inside a batch true means only that the request is noted. Outside one, the checkpoint runs only
// after a successful flush.
bool KeyValueStore::sync() {
  if (batches_ > 0) {
    syncAtBatchEnd_ = true;
    return true;
  }
  return flush() && checkpoint();
}

KeyValueStore::Batch::~Batch() {
  // With nested batches only the last to end goes on. The count drops first, because flush() and
  // sync() would merely defer again while it is above zero.
  if (--store_.batches_ > 0) return;
  // A batch that wrote nothing and asked for nothing leaves a save that
  // cannot be written alone until the next try is asked for: a frame does
  // not knock at a full disk sixty times a second.
  bool flush = std::exchange(store_.flushAtBatchEnd_, false);
  // Both flags are cleared before any work, so a request is served once, and a sync covers a plain
  // flush since it flushes too.
  if (std::exchange(store_.syncAtBatchEnd_, false)) {
    store_.sync();
  } else if (flush) {
    store_.flush();
  }
}

// Builds and sets up a second connection before touching the current one, so a file that still
// cannot be written leaves the store reading through its old connection.
bool KeyValueStore::reconnectWritable() {
  sqlite3* db = nullptr;
  // SQLite may open a protected file read-only even when asked for read and write, so success
  // alone does not prove it writable.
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

// Tries to get a writable connection if there is none, then commits. On failure every change stays
// in pending_ for the next call.
bool KeyValueStore::flush() {
  if (batches_ > 0) {
    flushAtBatchEnd_ = true;
    return true;
  }
  // After a failure the work goes on even with nothing pending, so that a file that has become
  // writable again is noticed.
  if (pending_.empty() && !cannotSave_) return true;
  std::string error;
  int rc = SQLITE_OK;
  // A store still living in memory must attach its file before anything is committed, or the
  // changes would go to the memory database and leave pending_.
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
    // The callback runs after pending_ is cleared and only when entries were written, so a flush
    // that merely regained access does not trigger it.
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
  // The value is read while select_ is still on the row, so the reset has to come after this line.
  if (std::optional<Type> type = find(key)) entry = Entry{key, *type, valueText(select_, 1, *type)};
  sqlite3_reset(select_);
  return entry;
}

// Merges the sorted rows with pending_, relying on both having the same key order. Rows a and c
// with pending b and c give a, b, c, the last with its pending value.
std::vector<KeyValueStore::Entry> KeyValueStore::entries() const {
  std::vector<Entry> all;
  auto next = pending_.begin();
  // Adds the pending entries with keys below *key; a null key adds all that are left.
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
  // Pending keys at or beyond the last row have not been added yet, and neither has any when the
  // table is empty.
  addPendingBefore(nullptr);
  return all;
}

}  // namespace engine
