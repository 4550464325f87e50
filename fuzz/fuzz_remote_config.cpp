// Feeds arbitrary remote-configuration messages to the game: the first byte
// picks the type, the rest is the value. Only the known types may change the
// store, each under its own key, and an empty value changes nothing.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "services/Helper.h"

namespace {
void check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "fuzz_remote_config: %s\n", what);
  std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  engine::Director::getInstance()->setStore(engine::KeyValueStore::open(":memory:"));
  engine::KeyValueStore& store = engine::Director::getInstance()->getStore();
  int type = static_cast<int>(static_cast<int8_t>(data[0]));
  // A value is a C string from the host: it ends at the first NUL.
  std::string value(reinterpret_cast<const char*>(data + 1), size - 1);
  value = value.substr(0, value.find('\0'));
  Helper::processRemoteConfig(type, value.c_str());
  // A second, different id raises the newest-app flags.
  if (type == 1) Helper::processRemoteConfig(1, (value + "x").c_str());

  static const std::set<std::string> allowed = {
      "store_app_version", "new_app_id",     "new_app_name", "footer_parm",   "rectangle_parm",
      "interstitial_parm", "bigbanner_parm", "new_app_web",  "new_app_store", "popup_new_app"};
  for (const auto& e : store.entries()) check(allowed.count(e.key) == 1, "an unknown key written");
  bool known = type == 0 || type == 1 || type == 2 || (type >= 10 && type <= 13);
  if (!known || value.empty())
    check(store.entries().empty() || type == 1, "a value that should change nothing");
  engine::Director::resetInstance();
  return 0;
}
