#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// A persistent store of typed bool, int and string values on SQLite (WAL).
// Writes become durable at flush(): every flushed write survives a killed
// process, and a torn write never corrupts the file. A flush is not synced to
// the disk, so a crash of the whole system may drop the last flushes (never
// more than since the last sync); sync() makes everything so far survive that
// too, and closing the store syncs. A file that is not a
// readable store is renamed aside (never deleted) and a fresh store started.
//
// A save that cannot be written (a read-only file, a full or failing disk,
// another process holding the save) loses nothing the store was given: the
// writes wait in memory, reads see them, and each flush tries them again
// without waiting for the lock. cannotSave() says so meanwhile, for the game
// to tell the player.
class KeyValueStore {
 public:
  enum class Type { Bool, Int, String };
  // "bool", "int" or "string": the tag the file keeps beside each value.
  static const char* typeName(Type type);
  struct Entry {
    std::string key;
    Type type;
    std::string value;  // "true"/"false", decimal, or the text
  };

  // ":memory:" opens a store that lives in memory only. Null when even a
  // fresh file cannot be made. A file that can only be read opens with its
  // values, cannotSave() from the start.
  static std::unique_ptr<KeyValueStore> open(const std::string& path);
  // A store in memory on a copy of a save file's bytes, inspected as open()
  // inspects a file: readable bytes give their entries, any other bytes an
  // empty store (with one log line), and so do bytes SQLite could read but
  // never write. Nothing reaches a file, so a save's
  // bytes can be checked without touching it.
  static std::unique_ptr<KeyValueStore> openImage(const std::string& bytes);
  // What keeps a save file from opening, as the folder tells it.
  enum class OpenProblem { None, NotAFile, NoFolder, ReadOnly, DiskFull, Other };
  // As open(), but a file that cannot be opened (a folder in its place, a
  // folder that cannot be made or written, a full disk) gives a store in
  // memory that keeps everything it is given, cannotSave() and
  // openProblem() saying why, and tries the file again at every flush: once
  // it opens, what was kept goes into it. Null only when memory fails.
  static std::unique_ptr<KeyValueStore> openOrKeepInMemory(const std::string& path);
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
  // Writes an entry back as get() and entries() gave it, by its type: a bool
  // is "true" or anything else for false, an int its decimal text. False,
  // and nothing written, when an int entry's text is not a decimal int.
  bool set(const Entry& entry);
  // Writes every change so far to the file in one commit; false when it
  // could not, the changes kept for the next flush. One log line when saving
  // starts to fail and one when it works again. Inside a Batch it waits for
  // the batch's end and answers true.
  bool flush();
  // Flushes, then moves the log into the file with both synced to the disk:
  // every change so far survives even a power cut. The game does it when it
  // goes to the background, where a phone may end it without a word. False
  // when the changes could not be written or the log not moved (another
  // connection reading it); the next sync tries again. Inside a Batch it
  // waits for the batch's end, where it syncs the batch's writes too, and
  // answers true.
  bool sync();

  // Holds flush() back while it lives, so that the writes made meanwhile
  // become durable together or not at all: a credit and the change that
  // earned it. Batches nest; the outermost one flushes as it ends, and syncs
  // when a sync was asked for inside it.
  class Batch {
   public:
    explicit Batch(KeyValueStore& store) : store_(store) { ++store_.batches_; }
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    KeyValueStore& store_;
  };

  // Runs after every commit that made writes durable, so that crash tests
  // can stop the process exactly between two commits. Empty: nothing runs.
  void setCommitObserver(std::function<void()> observer) { committed_ = std::move(observer); }

  // From a flush that could not write until one that could: progress made
  // meanwhile lives only in memory.
  bool cannotSave() const { return cannotSave_; }
  // Where open() moved a file that was not a readable store; empty when it
  // moved none.
  const std::string& setAsidePath() const { return setAside_; }
  // None once the file is open.
  OpenProblem openProblem() const { return openProblem_; }
  // Changes the store holds that are not in the file yet.
  size_t unsavedChanges() const { return pending_.size(); }

  std::optional<Entry> get(const std::string& key) const;
  // Every entry, in key order.
  std::vector<Entry> entries() const;
  const std::string& path() const { return path_; }

 private:
  // A write not yet in the file.
  struct Pending {
    Type type;
    long long number = 0;  // bool and int values
    std::string text;      // string values
  };

  KeyValueStore(sqlite3* db, std::string path);
  // Sets up a connection that passed inspection and makes the store on it,
  // with its table unless `hasTable`; null (with one log line) when that fails.
  static std::unique_ptr<KeyValueStore> setUp(sqlite3* db, const std::string& path, bool hasTable);
  // Prepares the statements every call reuses; false (with one log line) when one fails.
  bool prepareStatements();
  void finalizeStatements();
  // Steps select_ to the key's row and gives its type, or nothing when the key
  // has no row this store wrote. The caller reads the value and resets select_.
  std::optional<Type> find(const std::string& key) const;
  const Pending* pending(const std::string& key) const;
  // One commit of every pending write; SQLite's result code, its message in `error`.
  int commitPending(std::string& error);
  // Truncates the log after its pages reach the file (the log synced before,
  // the file after), so a full disk gets back the room the log took; false
  // when the log could not be moved whole.
  bool checkpoint();
  // A connection opened read-only is replaced by a writable one once the
  // file allows it; false while it does not.
  bool reconnectWritable();
  // A store kept in memory takes the connection of its file once the file
  // opens; false (quietly) while it does not.
  bool attachFile();

  sqlite3* db_;
  std::string path_;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* selectAll_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  std::map<std::string, Pending> pending_;
  bool cannotSave_ = false;
  // The file could not be opened yet: the store lives in memory.
  bool unopened_ = false;
  OpenProblem openProblem_ = OpenProblem::None;
  std::string setAside_;
  int batches_ = 0;
  // What the outermost batch does as it ends: a write or a flush inside it
  // asks for a flush, a sync for a sync.
  bool flushAtBatchEnd_ = false;
  bool syncAtBatchEnd_ = false;
  std::function<void()> committed_;
};

}  // namespace engine
