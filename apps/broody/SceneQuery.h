#pragma once

#include <optional>
#include <string>

#include "ScriptJson.h"
#include "engine/KeyValueStore.h"

// The answers of the queries that read the running game without changing
// it, as the script driver prints them and the browser page's tests ask
// them.
class SceneQuery {
 public:
  // The running scene's name: its first named layer's (which carries the
  // screen's name), else its own; null when there is none.
  static Json sceneName();
  // The running scene's nodes whose KIND (text, name, frame, tag) matches
  // the shell-style pattern, in draw order, each with "shown".
  static Json find(const std::string& kind, const std::string& pattern);
  static bool isFindKind(const std::string& kind);
  // {"key", "type", "value"}; type and value null when the key is absent.
  static Json entry(const std::string& key, const std::optional<engine::KeyValueStore::Entry>& e);
};
