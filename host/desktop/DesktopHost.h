#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "bridge/HostChannel.h"
#include "bridge/NativeCallbacks.h"
#include "common/JniSignature.h"
#include "desktop/AdSimulator.h"
#include "desktop/DesktopHostSettings.h"
#include "desktop/LinkOpener.h"
#include "desktop/LocalReminder.h"

// The host a desktop player gets: every host method the game calls, by name
// and signature. Links open in the browser, the clipboard is the system's,
// pictures go to the pictures folder, ads are simulated (AdSimulator, drawn by
// DesktopAdOverlay), remote configuration comes from an optional file and
// reminders are logged. A name and signature it does not know answer nothing,
// like a missing method.
class DesktopHost : public HostChannel {
 public:
  explicit DesktopHost(DesktopHostSettings settings = {});

  // Where remote configuration and ad results go; null drops them.
  void setCallbacks(NativeCallbacks* callbacks);

  AdSimulator& ads() { return ads_; }
  const std::vector<LocalReminder>& pendingReminders() const { return reminders_; }

  bool callVoid(const std::string& method, const std::string& signature, const Args& args) override;
  std::optional<bool> callBool(const std::string& method, const std::string& signature,
                               const Args& args) override;
  std::optional<float> callFloat(const std::string& method, const std::string& signature,
                                 const Args& args) override;
  std::optional<std::string> callString(const std::string& method, const std::string& signature,
                                        const Args& args) override;

 private:
  using Answer = std::variant<std::monostate, bool, float, std::string>;
  using Handler = std::function<Answer(const Args&)>;
  struct Method {
    std::string signature;
    Handler run;
  };

  void addMethods();
  void add(const std::string& name, const std::string& signature, Handler run);
  // The method's answer; nullopt when the name, signature, arguments or the
  // expected result do not fit a method (one log line).
  std::optional<Answer> dispatch(const std::string& method, const std::string& signature,
                                 const Args& args, JniSignature::Type result);

  void deliverRemoteConfig();
  void copyToClipboard(const std::string& text);
  std::string savePicture(const std::string& path);

  DesktopHostSettings settings_;
  LinkOpener links_;
  AdSimulator ads_;
  NativeCallbacks* callbacks_ = nullptr;
  std::vector<LocalReminder> reminders_;
  std::map<std::string, Method> methods_;
};
