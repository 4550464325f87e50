#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

// The program that `broody` runs, seen from the script driver, the window and
// the headless run: this is the seam where the game plugs in. The driver sets
// the device frame, language, platform, runtime, audio and the save store on
// the engine before launch(); after it, the application delegate
// (engine::Application::getInstance()) gets the background and foreground
// calls directly. The host methods answer false with a message when this
// build has no host to talk to.
class ScriptApp {
 public:
  virtual ~ScriptApp() = default;

  // Asset roots searched after the --assets directory.
  virtual std::vector<std::string> searchPaths() const = 0;
  // Makes the application delegate and calls its launch callback.
  virtual bool launch(std::string& error) = 0;
  // From now on the host answers `method` with `value` (true/false, a number
  // or a text); may come before launch, to prepare the host.
  virtual bool hostAnswer(const std::string& method, const std::string& value,
                          std::string& error) = 0;
  // A native callback from the host, e.g. processRemoteConfig TYPE TEXT.
  virtual bool hostCall(const std::string& method, const std::vector<std::string>& args,
                        std::string& error) = 0;
  // Sets `out` to the host calls since the last time: one JSON array of
  // {"method","signature","args":[...],"answer"} objects.
  virtual bool hostCallsJson(nlohmann::ordered_json& out, std::string& error) = 0;
  // Whether the app asked to end (its exit button); the window then closes.
  virtual bool quitRequested() const = 0;
};
