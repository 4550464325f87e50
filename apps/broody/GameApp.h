#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Options.h"
#include "ScriptApp.h"
#include "bridge/QueuedCallbacks.h"
#include "services/GameCallbacks.h"

class AppDelegate;
class DesktopHost;
class RecordingHost;
class HostChannel;

// The game behind the ScriptApp seam. A script talks to a recording host
// that answers from a table; the window and the headless run get the
// desktop host, with its simulated ads drawn over the game. The headless
// demo's desktop host starts no programs: its links are only logged.
class GameApp : public ScriptApp {
 public:
  enum class Host { Recording, Desktop, Demo };
  // remoteConfigPath: lines "TYPE TEXT" the desktop host hands over as remote
  // configuration (empty: none).
  GameApp(Host host, const std::string& remoteConfigPath = "");
  ~GameApp() override;
  // The game a mode of the command line runs: scripts against a recording
  // host, play in a window against the desktop host, the headless demo
  // against the desktop host that starts no programs.
  static std::unique_ptr<GameApp> forMode(const Options& options);

  std::vector<std::string> searchPaths() const override { return {}; }
  bool launch(std::string& error) override;
  bool hostAnswer(const std::string& method, const std::string& value, std::string& error) override;
  bool hostCall(const std::string& method, const std::vector<std::string>& args,
                std::string& error) override;
  bool hostCallsJson(nlohmann::ordered_json& out, std::string& error) override;

  // Set when the host was asked to end the app (the exit dialog's "ExitApp").
  bool quitRequested() const override { return quit_; }

 private:
  GameCallbacks callbacks_;
  // What the desktop host calls back with: at the start of the next frame,
  // as a host on its own threads would be heard. A script's `host call`
  // lines run between frames on the game's thread and go straight to
  // callbacks_, so the save shows their effect on the next line.
  QueuedCallbacks queued_;
  std::unique_ptr<HostChannel> pendingHost_;
  RecordingHost* recording_ = nullptr;
  DesktopHost* desktop_ = nullptr;
  std::unique_ptr<AppDelegate> delegate_;
  bool quit_ = false;
};
