#pragma once

#include "bridge/HostChannel.h"

// Where the game's host calls go. The application installs its channel when
// it starts and removes it when it ends; until then, and after, every call
// gets its method's fallback. GameHost calls through the installed channel
// unless it was given its own.
class HostBridge {
 public:
  HostBridge() = delete;

  static void install(HostChannel& channel);
  // Only the installed channel is removed: a later application's stays.
  static void remove(HostChannel& channel);
  static HostChannel& channel();
};
