// Feeds arbitrary bytes to the store as a save file found on disk. Opening it
// must give a working store every time: the file itself when it is a readable
// store, else a fresh one with the bytes kept aside, never deleted.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/KeyValueStore.h"
#include "engine/Log.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fs::path dir =
      fs::temp_directory_path() / ("broody_fuzz_save_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::path file = dir / "save.db";
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  engine::setLogSink([](const std::string&) {});
  auto store = engine::KeyValueStore::open(file.string());
  if (!store) {
    std::fprintf(stderr, "fuzz_save: no store\n");
    std::abort();
  }
  // A file set aside keeps the bytes it had.
  const std::string original(reinterpret_cast<const char*>(data), size);
  for (const auto& e : fs::directory_iterator(dir)) {
    std::string name = e.path().filename().string();
    if (name.rfind("save.db.broken", 0) != 0) continue;
    bool companion = false;
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
      std::string sfx(suffix);
      companion |=
          name.size() > sfx.size() && name.compare(name.size() - sfx.size(), sfx.size(), sfx) == 0;
    }
    if (companion) continue;
    std::ifstream in(e.path(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes != original) {
      std::fprintf(stderr, "fuzz_save: a set-aside file lost its bytes\n");
      std::abort();
    }
  }
  store->setIntegerForKey("coin", 42);
  if (!store->flush() || store->getIntegerForKey("coin", 0) != 42) {
    std::fprintf(stderr, "fuzz_save: the store does not keep a write\n");
    std::abort();
  }
  store.reset();
  engine::setLogSink(nullptr);
  fs::remove_all(dir);
  return 0;
}
