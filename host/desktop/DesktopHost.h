#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bridge/HostChannel.h"
#include "bridge/HostMethods.h"
#include "bridge/NativeCallbacks.h"
#include "desktop/AdSimulator.h"
#include "desktop/DesktopHostSettings.h"
#include "desktop/DesktopNotice.h"
#include "desktop/LinkOpener.h"
#include "desktop/LocalReminder.h"

// The host a desktop player gets: a handler for every host method the game
// calls. Links open in the desktop's browser or mail program (a notice says
// so when none could), shared and copied text goes to the
// system's clipboard with a notice saying so, pictures go to the pictures
// folder, ads are simulated (AdSimulator; DesktopAdOverlay draws them and the
// notice), remote configuration comes from an optional file and reminders
// are logged.
class DesktopHost : public HostChannel {
 public:
  explicit DesktopHost(DesktopHostSettings settings = {});

  // Where remote configuration and ad results go; null drops them.
  void setCallbacks(NativeCallbacks* callbacks);

  AdSimulator& ads() { return ads_; }
  DesktopNotice& notice() { return notice_; }
  const std::vector<LocalReminder>& pendingReminders() const { return reminders_; }

  // Opens an app's store page (its package or store id) in the browser, as
  // toStore does; false when refused or when nothing could open it.
  bool openStorePage(const std::string& id);

  // Whether the host has a handler for the method (all of them: tested).
  bool handles(HostMethod method) const;

 protected:
  std::optional<Answer> invoke(HostMethod method, const Args& args) override;

 private:
  // Gets arguments that fit the method's signature; answers a value of its
  // result type.
  using Handler = std::function<Answer(const Args&)>;

  void addMethods();
  void add(HostMethod method, Handler run);

  // Opens a checked address; when nothing could open it, the player is told
  // so with the notice.
  bool openLink(const std::string& address, const char* nothingOpenedIt);
  void deliverRemoteConfig();
  // False (one log line) when there is no clipboard.
  bool copyToClipboard(const std::string& text);
  std::string savePicture(const std::string& path);

  DesktopHostSettings settings_;
  LinkOpener links_;
  AdSimulator ads_;
  DesktopNotice notice_;
  NativeCallbacks* callbacks_ = nullptr;
  std::vector<LocalReminder> reminders_;
  std::array<Handler, HostMethods::kCount> handlers_;
};
