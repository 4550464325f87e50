#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// A persistent store of typed bool, int and string values on SQLite (WAL).
// Writes become durable at flush(): every flushed write survives a crash of
// the process, and a torn write never corrupts the file. A file that is not a
// readable store is renamed aside (never deleted) and a fresh store started.
class KeyValueStore {
 public:
  enum class Type { Bool, Int, String };
  struct Entry {
    std::string key;
    Type type;
    std::string value;  // "true"/"false", decimal, or the text
  };

  // ":memory:" opens a store that lives in memory only. Null when even a
  // fresh file cannot be made.
  static std::unique_ptr<KeyValueStore> open(const std::string& path);
  // A store in memory on a copy of a save file's bytes, inspected as open()
  // inspects a file: readable bytes give their entries, any other bytes an
  // empty store (with one log line). Nothing reaches a file, so a save's
  // bytes can be checked without touching it.
  static std::unique_ptr<KeyValueStore> openImage(const std::string& bytes);
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // A key stored under another type reads as the default.
  bool getBoolForKey(const std::string& key, bool defaultValue) const;
  int getIntegerForKey(const std::string& key, int defaultValue) const;
  std::string getStringForKey(const std::string& key, const std::string& defaultValue) const;
  void setBoolForKey(const std::string& key, bool value);
  void setIntegerForKey(const std::string& key, int value);
  void setStringForKey(const std::string& key, const std::string& value);
  // Makes every write so far durable; false (with one log line) when it could not.
  // Inside a Batch it waits for the batch's end and answers true.
  bool flush();

  // Holds flush() back while it lives, so that the writes made meanwhile
  // become durable together or not at all: a credit and the change that
  // earned it. Batches nest; the outermost one flushes as it ends.
  class Batch {
   public:
    explicit Batch(KeyValueStore& store) : store_(store) { ++store_.batches_; }
    ~Batch() {
      if (--store_.batches_ == 0) store_.flush();
    }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    KeyValueStore& store_;
  };

  // Runs after every commit that made writes durable, so that crash tests
  // can stop the process exactly between two commits. Empty: nothing runs.
  void setCommitObserver(std::function<void()> observer) { committed_ = std::move(observer); }

  std::optional<Entry> get(const std::string& key) const;
  // Every entry, in key order.
  std::vector<Entry> entries() const;
  const std::string& path() const { return path_; }

 private:
  KeyValueStore(sqlite3* db, std::string path);
  // Sets up a connection that passed inspection and makes the store on it;
  // null (with one log line) when that fails.
  static std::unique_ptr<KeyValueStore> setUp(sqlite3* db, const std::string& path);
  // Prepares the statements every call reuses; false (with one log line) when one fails.
  bool prepareStatements();
  // Opens the write transaction when none is open and binds the key and type of
  // an upsert; false (with one log line) when the write cannot start.
  bool beginWrite(const std::string& key, Type type);
  // Runs the upsert whose value beginWrite's caller bound.
  void finishWrite(const std::string& key);
  // Steps select_ to the key's row and gives its type, or nothing when the key
  // has no row this store wrote. The caller reads the value and resets select_.
  std::optional<Type> find(const std::string& key) const;

  sqlite3* db_;
  std::string path_;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* selectAll_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  // A write since the last flush was lost, so the next flush must say so.
  bool writeLost_ = false;
  int batches_ = 0;
  std::function<void()> committed_;
};

}  // namespace engine
