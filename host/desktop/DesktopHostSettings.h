#pragma once

#include <ctime>
#include <functional>
#include <string>

#include "desktop/SdlClipboard.h"
#include "desktop/SdlUrlOpener.h"

// What the desktop host is built with. The defaults are a desktop player's;
// tests replace the parts that reach outside the process.
struct DesktopHostSettings {
  // An app's store page: its package or store id is appended, percent-encoded.
  std::string storePageAddress = "https://store.broody.example/apps/details?id=";
  // Remote configuration lines "TYPE TEXT", read again at each request;
  // empty: no remote configuration.
  std::string remoteConfigPath;
  // Saved pictures go here; empty: the user's pictures folder.
  std::string picturesFolder;
  // Opens a web or mail address that passed the scheme check; false when
  // nothing could open it.
  std::function<bool(const std::string&)> openUrl = SdlUrlOpener::open;
  // Puts text on the clipboard; false when there is none.
  std::function<bool(const std::string&)> setClipboardText = SdlClipboard::setText;
  // The wall clock that names saved pictures.
  std::function<std::time_t()> now = [] { return std::time(nullptr); };
  // Asked to end the app (the host's exitApp); unset: the request is logged.
  std::function<void()> quit;
};
