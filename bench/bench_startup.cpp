// Cold start, headless (offscreen video, software renderer, dummy audio):
// from nothing to the first field frame that takes input. One iteration
// opens the window and its renderer, gives a fresh director the real font,
// the mixer, the save store and the assets, launches the app delegate, runs
// the title's frames (the second one loads the 61 sprite sheets, preloads the
// effects and builds the field), the 0.3 s fade and the field's first
// interactive frame. Frames run back to back on a 1/60 s clock: the figure is
// the work, not the fade's wall-clock length.
//
// Counters split an iteration into its phases (milliseconds): launch (engine
// and delegate up, the title built), title (its frames up to the one that
// starts the fade), fade, field (the first frame after it). BM_SpriteSheets
// is the sheet loading alone, in a fresh director, as the title does it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "app/AppDelegate.h"
#include "app/DefaultLayer.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "engine/ManualRuntime.h"
#include "engine/Scene.h"
#include "engine/sdl/HeadlessDrivers.h"
#include "engine/sdl/SdlAudioEngine.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/sdl/TtfTextMetrics.h"
#include "scenes/field/GameLayer.h"
#include "services/Helper.h"
#include "services/LocalizedString.h"
#include "testing/RecordingHost.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using engine::Director;

namespace {

constexpr int64_t kNoon = 1700000000 - 1700000000 % 86400 + 12 * 3600;
constexpr float kFrame = 1.0f / 60;
constexpr const char* kVersion = "4.0.0";
// Far more frames than a start takes; reaching it means the start hung.
constexpr int kMaxFrames = 600;

double millis(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// The save file of one start, removed with its journal files.
class SaveFile {
 public:
  SaveFile()
      : path_((fs::temp_directory_path() /
               ("broody_bench_startup_" + std::to_string(::getpid()) + ".db"))
                  .string()) {
    remove();
  }
  ~SaveFile() { remove(); }
  SaveFile(const SaveFile&) = delete;
  SaveFile& operator=(const SaveFile&) = delete;

  const std::string& path() const { return path_; }
  void remove() const {
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path_ + suffix, ignored);
  }

 private:
  std::string path_;
};

// A player coming back to the same version: the tutorial done, perfume 1
// on the field and fifteen visitors walking; no visitor is due.
void prepareReturningSave(const std::string& path) {
  Director* d = Director::getInstance();
  d->setStore(engine::KeyValueStore::open(path));
  Helper::saveCurrentVersion(kVersion);
  Helper::saveTutorial(Helper::kTutorialEnd);
  Helper::saveFoodLevel(1, 1);
  Helper::saveFoodLevel(2, 1);
  Helper::saveFood(1);
  Helper::saveCoin(1234);
  Helper::saveLastTimeInfo(kNoon);
  for (int i = 0; i < GameLayer::kSlotCount; ++i) {
    Helper::saveTypeInfo(i, 1 + i % 3);
    Helper::saveStatusInfo(i, 1);
    Helper::saveBigInfo(i, 1);
  }
  Director::resetInstance();
}

struct Phases {
  double launch = 0;
  double title = 0;
  double fade = 0;
  double field = 0;
  double total() const { return launch + title + fade + field; }
};

// One start; false (with the reason) when it did not reach the field.
bool coldStart(const std::string& savePath, Phases& out, std::string& error) {
  Clock::time_point t0 = Clock::now();
  auto window = engine::sdl::SdlWindow::create("Broody", 640, 1136, false);
  if (!window) {
    error = "no window";
    return false;
  }
  auto fonts = std::make_shared<engine::sdl::FontCache>();
  auto renderer = std::make_unique<engine::sdl::SdlRenderer>(*window, fonts);
  Director* d = Director::getInstance();
  d->setFrameSize(engine::Size(640, 1136));
  d->getFileUtils().setSearchPaths({std::string(BROODY_SOURCE_DIR) + "/assets"});
  d->setTextMetrics(std::make_unique<engine::sdl::TtfTextMetrics>(fonts));
  d->setAudioEngine(std::make_unique<engine::sdl::SdlAudioEngine>(d->getFileUtils()));
  d->setRenderer(renderer.get());
  d->setStore(engine::KeyValueStore::open(savePath));
  auto clock = std::make_unique<engine::ManualRuntime>(kNoon, 7);
  engine::ManualRuntime* runtime = clock.get();
  d->setRuntime(std::move(clock));
  auto host = std::make_unique<RecordingHost>();
  host->answer("getAppVersion", kVersion);
  host->answer("getFooterAdHeight", "100");
  auto app = std::make_unique<AppDelegate>(std::move(host));
  bool launched = app->applicationDidFinishLaunching();
  Clock::time_point t1 = Clock::now();

  auto frame = [&] {
    runtime->advance(kFrame);
    d->tick(kFrame);
  };
  int frames = 0;
  while (launched && !d->isInTransition() && frames < kMaxFrames) {
    frame();
    ++frames;
  }
  Clock::time_point t2 = Clock::now();
  while (d->isInTransition() && frames < kMaxFrames) {
    frame();
    ++frames;
  }
  Clock::time_point t3 = Clock::now();
  frame();
  Clock::time_point t4 = Clock::now();

  engine::Scene* scene = d->getRunningScene();
  bool onField = scene && scene->getChildrenCount() > 0 &&
                 scene->getChildren().front()->getName() == "GameLayer";
  // Torn down in the order the app uses: delegate, engine, renderer, window.
  app.reset();
  Director::resetInstance();
  renderer.reset();
  window.reset();
  if (!launched || !onField) {
    error = "the start did not reach the field";
    return false;
  }
  out = {millis(t0, t1), millis(t1, t2), millis(t2, t3), millis(t3, t4)};
  return true;
}

void BM_ColdStart(benchmark::State& state) {
  const bool returning = state.range(0) == 1;
  setenv("TZ", "UTC", 1);
  tzset();
  engine::sdl::HeadlessDrivers::use();
  engine::Application::setDeviceLanguage("en");
  SaveFile save;
  Phases sum;
  for (auto _ : state) {
    save.remove();
    if (returning) prepareReturningSave(save.path());
    // A new process reads its texts afresh.
    LocalizedStringResetForTests();
    Phases phases;
    std::string error;
    if (!coldStart(save.path(), phases, error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    state.SetIterationTime(phases.total() / 1000);
    sum.launch += phases.launch;
    sum.title += phases.title;
    sum.fade += phases.fade;
    sum.field += phases.field;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["launch_ms"] = sum.launch / n;
  state.counters["title_ms"] = sum.title / n;
  state.counters["fade_ms"] = sum.fade / n;
  state.counters["field_ms"] = sum.field / n;
}
BENCHMARK(BM_ColdStart)
    ->ArgName("returning")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// The title's sheet loading alone: 61 plists read and parsed, their frames
// registered and their images' sizes read, in a fresh director.
void BM_SpriteSheets(benchmark::State& state) {
  for (auto _ : state) {
    Director* d = Director::getInstance();
    d->getFileUtils().setSearchPaths({std::string(BROODY_SOURCE_DIR) + "/assets"});
    DefaultLayer::loadSpriteSheets(engine::Director::getInstance()->getResources());
    state.PauseTiming();
    Director::resetInstance();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SpriteSheets)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
