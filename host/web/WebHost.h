#pragma once

#include <optional>

#include "bridge/HostChannel.h"
#include "desktop/DesktopHost.h"

// The host a player in a browser gets. What a page does as a desktop does
// stays the desktop host's: the simulated ads (drawn by DesktopAdOverlay),
// analytics kept in the page, no remote configuration, the app's version;
// links (http, https and mailto only) open in a new tab and the clipboard is
// the browser's. The browser answers the rest: device facts from the
// browser's locale, time zone and user agent; sharing through the Web Share
// interface where the browser has it, else the picture as a download (and
// the text on the clipboard); saved pictures as downloads; reminders as
// notifications when the player allowed them.
class WebHost : public HostChannel {
 public:
  WebHost();

  // The desktop part: where callbacks go (setCallbacks), the ads and notices
  // its overlay draws.
  DesktopHost& desktop() { return desktop_; }

 protected:
  std::optional<Answer> invoke(HostMethod method, const Args& args) override;

 private:
  std::optional<Answer> share(const Args& args);
  std::string savePicture(const std::string& path);

  DesktopHost desktop_;
};
