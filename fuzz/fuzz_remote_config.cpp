// Feeds arbitrary remote-configuration messages to the game: the first byte
// picks the type, the rest is the value. Only the known types may change the
// store, each under its own key; an empty value changes nothing, and a value
// too long to be sensible changes nothing and says so in one log line.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "SqliteMemory.h"
#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "services/Helper.h"

namespace {

using engine::KeyValueStore;

void check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "fuzz_remote_config: %s\n", what);
  std::abort();
}

int g_lines = 0;

struct Kept {
  const char* key;
  const char* fallback;  // what reads back while nothing is stored
};
const std::map<int, Kept> kKept = {
    {0, {"store_app_version", "-"}},  {1, {"new_app_id", "-"}},
    {2, {"new_app_name", "-"}},       {10, {"footer_parm", "m=10"}},
    {11, {"rectangle_parm", "m=10"}}, {12, {"interstitial_parm", "m=10"}},
    {13, {"bigbanner_parm", "m=10"}}};

// The director and its in-memory store live for the whole run, and each
// input puts back only what it changed: building them for every input, or
// rewriting every key, costs several times the message itself.
struct Fixture {
  Fixture() {
    engine::setLogSink([](const std::string&) { ++g_lines; });
    engine::Director* director = engine::Director::getInstance();
    director->setStore(KeyValueStore::open(":memory:"));
    KeyValueStore& s = director->getStore();
    // Every key a message may write, at the value a fresh save reads.
    for (const auto& [type, kept] : kKept) s.setStringForKey(kept.key, kept.fallback);
    s.setBoolForKey("new_app_web", false);
    s.setBoolForKey("new_app_store", false);
    s.setIntegerForKey("popup_new_app", 0);
    s.flush();
    store = &s;
    fresh = s.entries();
  }

  void restore(const std::vector<KeyValueStore::Entry>& now) {
    bool changed = false;
    for (size_t i = 0; i < fresh.size(); ++i) {
      if (now[i].value == fresh[i].value) continue;
      store->set(fresh[i]);
      changed = true;
    }
    if (changed) store->flush();
  }

  KeyValueStore* store = nullptr;
  std::vector<KeyValueStore::Entry> fresh;  // in key order, as entries() gives them
};

bool fits(const std::string& value) {
  return value.size() <= Helper::kMaxRemoteConfigBytes;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  sqlite_memory::install();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static Fixture fixture;
  int type = static_cast<int>(static_cast<int8_t>(data[0]));
  // A value is a C string from the host: it ends at the first NUL.
  std::string value(reinterpret_cast<const char*>(data + 1), size - 1);
  value = value.substr(0, value.find('\0'));
  g_lines = 0;
  Helper::processRemoteConfig(type, value.c_str());
  // A second, different id raises the newest-app flags.
  const std::string second = value + "x";
  if (type == 1) Helper::processRemoteConfig(1, second.c_str());

  // A value is stored when it fits, is not empty and differs from what
  // reads back before it. Every other key keeps its fresh value: the few
  // that change are listed, and the store compared with the fresh entries
  // in key order, which costs no copy of them.
  std::map<std::string_view, std::string_view> expected;
  int refusals = 0;
  auto kept = kKept.find(type);
  if (kept != kKept.end()) {
    const std::string_view key = kept->second.key;
    if (!fits(value)) ++refusals;
    bool first = fits(value) && !value.empty() && value != kept->second.fallback;
    if (first) expected[key] = value;
    if (type == 1) {
      if (fits(second)) {
        expected[key] = second;
      } else {
        ++refusals;
      }
      // Only a change from a real id to another is news.
      if (first && fits(second)) {
        expected["new_app_web"] = "true";
        expected["new_app_store"] = "true";
        expected["popup_new_app"] = "0";
      }
    }
  }
  std::vector<KeyValueStore::Entry> now = fixture.store->entries();
  bool same = now.size() == fixture.fresh.size();
  for (size_t i = 0; same && i < now.size(); ++i) {
    const KeyValueStore::Entry& fresh = fixture.fresh[i];
    auto changed = expected.find(fresh.key);
    same = now[i].key == fresh.key &&
           now[i].value == (changed == expected.end() ? fresh.value : changed->second);
  }
  check(same, "the store does not hold exactly the accepted values");
  check(g_lines == refusals, "a refusal without its one log line, or a line without one");
  fixture.restore(now);
  return 0;
}
