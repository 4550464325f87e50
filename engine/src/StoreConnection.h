#pragma once

#include <string>

struct sqlite3;
struct sqlite3_stmt;

// What the store's opening (KeyValueStoreOpening.cpp) and its reads, writes
// and commits (KeyValueStore.cpp) both do with a connection.
namespace engine::storeconnection {

// One log line; while a store that could not open its file tries it again,
// the reason is kept instead (see attachFile).
void report(const std::string& line);
std::string errorOf(sqlite3* db);
// A text column's bytes, NULs included; empty for NULL.
std::string columnText(sqlite3_stmt* s, int column);
bool readOnly(sqlite3* db);
// Runs setup statements; false (with the reason in `error`) when they fail.
bool run(sqlite3* db, const char* sql, std::string& error);
// What a connection to a file keeps while the store is open.
void configure(sqlite3* db);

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

}  // namespace engine::storeconnection
