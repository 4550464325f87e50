#include "services/GameTexts.h"

#include <optional>
#include <string>

#include "engine/Application.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

// Fills the table from the device language's strings file; a file that gives
// no text says so in one line, since every label then shows its bare key.
void load(TextTable& table, engine::FileUtils& files) {
  const char* file =
      engine::Application::getCurrentLanguageCode() == "ja" ? "Localized_ja" : "Localized_en";
  std::optional<std::string> text = files.readFile(file);
  if (text) table.load(*text);
  if (!table.empty()) return;
  const char* why = !text ? "missing or unreadable" : text->empty() ? "empty" : "has no entries";
  engine::logLine(std::string("strings file ") + file + ": " + why +
                  "; every text shows its key instead");
}

}  // namespace

GameTexts& GameTexts::forProcess() {
  static GameTexts texts;
  return texts;
}

const char* GameTexts::find(const char* key, engine::FileUtils& files) {
  if (!loaded_) {
    load(table_, files);
    loaded_ = true;
  }
  const std::string* text = table_.find(key);
  return text ? text->c_str() : key;
}

void GameTexts::reset() {
  *this = GameTexts();
}
