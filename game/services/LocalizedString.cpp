#include "services/LocalizedString.h"

#include <optional>

#include "engine/Application.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "services/Helper.h"
#include "services/TextTable.h"

namespace {

// The process-wide text table, loaded by the first lookup and then never
// again, whatever the file held; released at exit.
struct Texts {
  TextTable table;
  bool loaded = false;
};

Texts& texts() {
  static Texts t;
  return t;
}

// Fills the table from the device language's strings file; a file that gives
// no text says so in one line, since every label then shows its bare key.
void load(TextTable& table) {
  const char* file =
      engine::Application::getCurrentLanguageCode() == "ja" ? "Localized_ja" : "Localized_en";
  std::optional<std::string> text = Helper::context().files().readFile(file);
  if (text) table.load(*text);
  if (!table.empty()) return;
  const char* why = !text ? "missing or unreadable" : text->empty() ? "empty" : "has no entries";
  engine::logLine(std::string("strings file ") + file + ": " + why +
                  "; every text shows its key instead");
}

}  // namespace

const char* LocalizedString(const char* key, const char*) {
  Texts& t = texts();
  if (!t.loaded) {
    load(t.table);
    t.loaded = true;
  }
  const std::string* text = t.table.find(key);
  return text ? text->c_str() : key;
}

void LocalizedStringResetForTests() {
  texts() = Texts();
}
