// One flushed int write (set + flush), as the game does for every saved value,
// on our store and on the simple way of keeping a save: the whole store
// rewritten as one text file, synced and renamed over the old one each write.
// Run with --benchmark_repetitions=10 and compare the median real times. The
// files go to the system's temporary folder; it must be on a real disk (not a
// memory file system), or the baseline's sync costs nothing.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "engine/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;
using engine::KeyValueStore;

std::string makeScratchDir() {
  std::string pattern = (fs::temp_directory_path() / "bench-store-XXXXXX").string();
  return mkdtemp(pattern.data()) ? pattern : std::string();
}

// A save of the size the game keeps: about 200 keys, mostly counters, some
// switches and a few texts, each shown as "type value".
std::map<std::string, std::string> realisticSave() {
  std::map<std::string, std::string> save;
  for (int i = 1; i <= 60; ++i) {
    save["s_have_" + std::to_string(i)] = "int " + std::to_string(i * 3);
    save["s_kill_" + std::to_string(i)] = "int " + std::to_string(i * 17);
    save["first_chara_" + std::to_string(i)] = "int 1";
  }
  for (int i = 1; i <= 15; ++i) save["s_status_" + std::to_string(i)] = "int 2";
  for (int i = 1; i <= 12; ++i) save["played_app_" + std::to_string(i)] = "bool true";
  for (int i = 1; i <= 8; ++i) save["param_" + std::to_string(i)] = "string m=10&p=2&k=7";
  save["version"] = "string 1.0.3";
  save["coin"] = "int 0";
  return save;
}

void fill(KeyValueStore& store, const std::map<std::string, std::string>& save) {
  for (const auto& [key, shown] : save) {
    std::string type = shown.substr(0, shown.find(' '));
    std::string value = shown.substr(type.size() + 1);
    if (type == "int") store.setIntegerForKey(key, std::stoi(value));
    if (type == "bool") store.setBoolForKey(key, value == "true");
    if (type == "string") store.setStringForKey(key, value);
  }
}

// A store in a fresh folder holding the realistic save, all of it on the
// disk; the folder goes with it. `store` is null when it cannot be made.
struct ScratchStore {
  ScratchStore() : dir(makeScratchDir()) {
    if (!dir.empty()) store = KeyValueStore::open(dir + "/save.db");
    if (store) fill(*store, realisticSave());
    if (store && !store->sync()) store.reset();
  }
  ~ScratchStore() {
    store.reset();
    if (!dir.empty()) fs::remove_all(dir);
  }
  std::string dir;
  std::unique_ptr<KeyValueStore> store;
};

// sync:1 syncs each write at once, for the durability of the text file
// rewritten with a sync.
void BM_FlushedIntWrite_Store(benchmark::State& state) {
  const bool sync = state.range(0) == 1;
  ScratchStore scratch;
  KeyValueStore* store = scratch.store.get();
  if (!store) {
    state.SkipWithError("cannot open the store");
    return;
  }
  int coin = 0;
  for (auto _ : state) {
    store->setIntegerForKey("coin", ++coin);
    if (!(sync ? store->sync() : store->flush())) state.SkipWithError("the write failed");
  }
}
BENCHMARK(BM_FlushedIntWrite_Store)->ArgName("sync")->Arg(0)->Arg(1)->UseRealTime();

bool rewrite(const std::string& path, const std::map<std::string, std::string>& save) {
  std::string text;
  for (const auto& [key, shown] : save) text += key + " " + shown + "\n";
  std::string temporary = path + ".tmp";
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
            ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  return ok && std::rename(temporary.c_str(), path.c_str()) == 0;
}

void BM_FlushedIntWrite_TextFileRewrite(benchmark::State& state) {
  std::string dir = makeScratchDir();
  if (dir.empty()) {
    state.SkipWithError("cannot make a folder");
    return;
  }
  std::string path = dir + "/save.txt";
  std::map<std::string, std::string> save = realisticSave();
  int coin = 0;
  for (auto _ : state) {
    save["coin"] = "int " + std::to_string(++coin);
    if (!rewrite(path, save)) state.SkipWithError("rewrite failed");
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_FlushedIntWrite_TextFileRewrite)->UseRealTime();

// A spell of play and the game going to the background: 50 flushed writes
// (a coin and a slot each, as the field saves them), then the background,
// with the sync the game does there (sync:1) or without it (sync:0). The
// sync puts every change on the disk: the log synced, its pages moved into
// the file, the file synced.
void BM_PlayThenBackground(benchmark::State& state) {
  const bool sync = state.range(0) == 1;
  ScratchStore scratch;
  KeyValueStore* store = scratch.store.get();
  if (!store) {
    state.SkipWithError("cannot open the store");
    return;
  }
  int coin = 0;
  for (auto _ : state) {
    for (int i = 0; i < 50; ++i) {
      store->setIntegerForKey("coin", ++coin);
      store->setIntegerForKey("s_status_" + std::to_string(1 + i % 15), coin % 3);
      if (!store->flush()) state.SkipWithError("flush failed");
    }
    if (sync && !store->sync()) state.SkipWithError("sync failed");
  }
}
BENCHMARK(BM_PlayThenBackground)->ArgName("sync")->Arg(0)->Arg(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
