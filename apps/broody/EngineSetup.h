#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Options.h"
#include "SaveLock.h"
#include "ScriptApp.h"
#include "TemporarySave.h"

namespace engine::sdl {
class SdlRenderer;
class SdlWindow;
}  // namespace engine::sdl

// The engine as the window and the headless run use it: a window with its
// renderer, the real font, mixer audio, the save store, device facts and the
// asset roots, then the app launched on top. Tearing down goes in the one
// safe order: the app, the engine (which closes the store), the renderer,
// the window, a temporary save.
class EngineSetup {
 public:
  EngineSetup(std::unique_ptr<ScriptApp> app, const Options& options);
  ~EngineSetup();
  EngineSetup(const EngineSetup&) = delete;
  EngineSetup& operator=(const EngineSetup&) = delete;

  // Opens a window of this size and launches the app; false with a message.
  // A window for play is resizable and uses the desktop's language and the
  // player's save by default; a headless run defaults to English and a
  // temporary save. --lang and --save override both.
  bool start(int windowWidth, int windowHeight, bool headless, std::string& error);
  engine::sdl::SdlWindow& window() { return *window_; }
  ScriptApp& app() { return *app_; }

 private:
  std::unique_ptr<ScriptApp> app_;
  Options options_;
  std::optional<TemporarySave> temporarySave_;
  SaveLock lock_;
  std::unique_ptr<engine::sdl::SdlWindow> window_;
  std::unique_ptr<engine::sdl::SdlRenderer> renderer_;
};
