#pragma once

#include <utility>

#include "services/TextTable.h"

namespace engine {
class FileUtils;
}  // namespace engine

// The game's texts: the table of the device language's strings file
// ("Localized_ja" for Japanese, "Localized_en" otherwise), read from the
// files it is first asked with, once: a missing, empty or garbage file logs
// one line naming it and is not read again. The game's context hands out the
// process's one (GameContext::texts), and LocalizedString asks the same.
class GameTexts {
 public:
  // The one table the game runs with. Its texts must outlive any one app,
  // since a text handed out stays valid for the life of the process.
  static GameTexts& forProcess();

  GameTexts() = default;
  // Texts already read (a tool's or a test's own), never read from files.
  explicit GameTexts(TextTable table) : table_(std::move(table)), loaded_(true) {}

  // The text of a key; the very pointer passed in when it has none. A text
  // stays at the same address for the table's life.
  const char* find(const char* key, engine::FileUtils& files);
  // Empties the table so the next lookup loads again. Only tests call it:
  // the game itself never reloads its texts while it runs.
  void reset();

 private:
  TextTable table_;
  bool loaded_ = false;
};
