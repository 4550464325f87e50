#include "services/LocalizedString.h"

#include "engine/Application.h"
#include "engine/Director.h"
#include "services/TextTable.h"

namespace {
// The process-wide text table: filled by the first load that yields an
// entry, then never reloaded; released at exit.
TextTable& table() {
  static TextTable t;
  return t;
}
}  // namespace

const char* LocalizedString(const char* key, const char*) {
  const char* file =
      engine::Application::getCurrentLanguageCode() == "ja" ? "Localized_ja" : "Localized_en";
  TextTable& t = table();
  if (t.empty()) {
    // An empty table tries again at every lookup, so a strings file that
    // appears later (or becomes readable) is still picked up.
    t.load(engine::Director::getInstance()->getFileUtils().getStringFromFile(file));
  }
  const std::string* text = t.find(key);
  return text ? text->c_str() : key;
}

void LocalizedStringResetForTests() {
  table() = TextTable();
}
