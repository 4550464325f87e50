#pragma once

#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Options.h"
#include "SaveLock.h"
#include "ScriptApp.h"
#include "ScriptJson.h"
#include "TemporarySave.h"

namespace engine {
class ManualRuntime;
class RecordingAudioEngine;
namespace sdl {
class FontCache;
class SdlRenderer;
class SdlWindow;
}  // namespace sdl
}  // namespace engine

// Runs a script (its commands are listed by `broody --help`) against the app
// on a fixed 1/60 s frame clock, with a virtual wall clock, recorded audio
// and the real font metrics. Queries
// print one JSON object a line on `out`; the first unknown or malformed line
// stops the run with "line N: message" on `err` and status 2.
//
// Pixels are made only for `screenshot` and the game's own screen captures:
// an offscreen window and the software renderer open at launch, and the
// director draws only the frames a capture waits for, so long scripts stay
// fast.
class ScriptDriver {
 public:
  ScriptDriver(std::unique_ptr<ScriptApp> app, const Options& options, std::ostream& out,
               std::ostream& err);
  // Ends the app and the engine before the save file and the window go.
  ~ScriptDriver();
  ScriptDriver(const ScriptDriver&) = delete;
  ScriptDriver& operator=(const ScriptDriver&) = delete;

  // 0 when every line ran, 2 at the first bad one.
  int run(std::istream& in);

 private:
  using Words = std::vector<std::string>;
  using Command = bool (ScriptDriver::*)(const Words&, std::string&);

  bool execute(const Words& words, std::string& error);
  bool beforeLaunch(const char* what, std::string& error) const;
  bool afterLaunch(const char* what, std::string& error) const;
  bool openStore(std::string& error);
  // The offscreen window and its renderer, opened once.
  bool openRenderer(std::string& error);
  void runFrame();
  // Sets the runtime's clock from the script's own count of time.
  void syncClock();
  // Prints one answer as one line.
  void print(const Json& json);
  // Every saved entry, as `save dump` prints them.
  Json saveDump();
  // While `save trace` is on: the save as it stands now, printed when it
  // differs from the last one printed.
  void traceSave();

  bool frameSize(const Words& w, std::string& error);
  bool language(const Words& w, std::string& error);
  bool platform(const Words& w, std::string& error);
  bool seed(const Words& w, std::string& error);
  bool clock(const Words& w, std::string& error);
  bool save(const Words& w, std::string& error);
  bool launch(const Words& w, std::string& error);
  bool frames(const Words& w, std::string& error);
  bool wait(const Words& w, std::string& error);
  bool tap(const Words& w, std::string& error);
  bool touchPhase(const Words& w, std::string& error);
  bool key(const Words& w, std::string& error);
  bool tilt(const Words& w, std::string& error);
  bool lifecycle(const Words& w, std::string& error);
  bool host(const Words& w, std::string& error);
  bool scene(const Words& w, std::string& error);
  bool tree(const Words& w, std::string& error);
  bool find(const Words& w, std::string& error);
  bool audio(const Words& w, std::string& error);
  bool screenshot(const Words& w, std::string& error);

  std::unique_ptr<ScriptApp> app_;
  std::ostream& out_;
  std::ostream& err_;
  std::map<std::string, Command> commands_;
  engine::ManualRuntime* runtime_ = nullptr;
  // The wall clock is the last `clock` time plus the frames and waits since,
  // counted here: adding 1/60 s to a clock near 1.7e9 s loses a little each
  // frame in a double, and sixty frames must make exactly one second.
  int64_t clockBase_ = 0;
  uint64_t clockFrames_ = 0;
  double clockWaited_ = 0;
  engine::RecordingAudioEngine* audio_ = nullptr;
  std::string savePath_;
  std::optional<TemporarySave> temporarySave_;
  SaveLock lock_;
  // The line that opened the store, 0 while it is closed.
  int storeOpenedAt_ = 0;
  bool launched_ = false;
  int line_ = 0;
  bool tracing_ = false;
  std::string lastTrace_;
  // The text metrics and a screenshot's renderer use the same open fonts.
  std::shared_ptr<engine::sdl::FontCache> fonts_;
  std::unique_ptr<engine::sdl::SdlWindow> window_;
  std::unique_ptr<engine::sdl::SdlRenderer> renderer_;
};
