#pragma once

#include <memory>
#include <optional>

#include "bridge/HostChannel.h"
#include "engine/Application.h"
#include "engine/Geometry.h"
#include "services/GameContext.h"

// The one application delegate: launches the game, and handles leaving for
// the background and coming back. It owns the channel to the host and
// installs it into the bridge while it lives, and makes the game's one
// context at launch: the process's texts and that host, which every screen
// is made with.
class AppDelegate : public engine::Application {
 public:
  explicit AppDelegate(std::unique_ptr<HostChannel> host);
  ~AppDelegate() override;

  // The running delegate, or null.
  static AppDelegate* current();

  // The design canvas is 640 wide; its height follows the frame's shape.
  static float designHeightForFrame(engine::Size frame);

  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;

 private:
  GameContext gameContext() const;

  std::unique_ptr<HostChannel> host_;
  std::optional<GameContext> context_;
};
