// One frame of the game's own field, on a 640 x 1136 frame and on a 1080 x
// 2400 phone frame (drawn at its own pixels from the 2x art), composited headless into an
// offscreen window's framebuffer: the real GameLayer built
// from the game's assets and sheets, a finished tutorial, fifteen visitors
// walking across the ground, the menus, badges, clock and coin counter. A
// frame is the whole tick: the field's update, the draw into the canvas and
// the copy of the canvas to the window. Reports the median, p90 and p99
// frame times of each run (the goal: median <= 2.5 ms, p99 <= 4 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/DefaultLayer.h"
#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "engine/ManualRuntime.h"
#include "engine/RecordingAudioEngine.h"
#include "engine/Scene.h"
#include "engine/sdl/HeadlessDrivers.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/sdl/TtfTextMetrics.h"
#include "scenes/field/FieldSlot.h"
#include "scenes/field/GameLayer.h"
#include "services/Helper.h"
#include "testing/RecordingHost.h"

using engine::Director;

namespace {

constexpr int64_t kNoon = 1700000000 - 1700000000 % 86400 + 12 * 3600;
constexpr float kFrame = 1.0f / 60;
constexpr int kDesignWidth = 640;
// Frames a walk across the field lasts before the visitors are sent off again.
constexpr int kWalkFrames = 250;

// The engine as the executable sets it up headless, on an in-memory save.
struct Field {
  std::unique_ptr<engine::sdl::SdlWindow> window;
  std::unique_ptr<engine::sdl::SdlRenderer> renderer;
  std::unique_ptr<AppDelegate> app;
  engine::ManualRuntime* clock = nullptr;
  GameLayer* layer = nullptr;

  bool open(int width, int height) {
    setenv("TZ", "UTC", 1);
    tzset();
    engine::sdl::HeadlessDrivers::use();
    window = engine::sdl::SdlWindow::create("bench", width, height, false);
    if (!window) return false;
    auto fonts = std::make_shared<engine::sdl::FontCache>();
    renderer = std::make_unique<engine::sdl::SdlRenderer>(*window, fonts);
    Director* d = Director::getInstance();
    d->setFrameSize(engine::Size(static_cast<float>(width), static_cast<float>(height)));
    // The design canvas of the frame's shape, as the game picks it.
    d->setDesignResolutionSize(kDesignWidth, std::round(static_cast<float>(kDesignWidth * height) /
                                                        static_cast<float>(width)));
    d->setTextMetrics(std::make_unique<engine::sdl::TtfTextMetrics>(fonts));
    d->setRenderer(renderer.get());
    d->getFileUtils().setSearchPaths({std::string(BROODY_SOURCE_DIR) + "/assets"});
    d->setStore(engine::KeyValueStore::open(":memory:"));
    auto rt = std::make_unique<engine::ManualRuntime>(kNoon, 7);
    clock = rt.get();
    d->setRuntime(std::move(rt));
    d->setAudioEngine(std::make_unique<engine::RecordingAudioEngine>());
    app = std::make_unique<AppDelegate>(std::make_unique<RecordingHost>());
    DefaultLayer::loadSpriteSheets();

    Helper::saveTutorial(Helper::kTutorialEnd);
    Helper::saveFoodLevel(1, 1);
    Helper::saveFood(1);
    Helper::saveCoin(12345);
    Helper::saveLastTimeInfo(kNoon);
    for (int i = 0; i < GameLayer::kSlotCount; ++i) {
      Helper::saveTypeInfo(i, 1 + i % 3);
      Helper::saveStatusInfo(i, 1);
      Helper::saveBigInfo(i, 1 + i % 5 / 4);
    }
    d->runWithScene(GameLayer::sceneWithInt(Helper::getBackground()));
    tick();
    for (auto& c : d->getRunningScene()->getChildren())
      if (auto* g = dynamic_cast<GameLayer*>(c.get())) layer = g;
    return layer != nullptr;
  }

  void tick() {
    clock->advance(kFrame);
    Director::getInstance()->tick(kFrame);
  }

  // The visitors set off spread across the field, every other one to the
  // right edge and the rest to the left, each on its own line: all fifteen
  // walk for most of the next kWalkFrames frames.
  void sendOff() {
    for (int i = 0; i < GameLayer::kSlotCount; ++i) {
      FieldSlot& s = layer->getSimulation().slot(i);
      s.x = 62 + 34 * static_cast<float>(i);
      s.destX = i % 2 ? 62 : 578;
      s.y = s.destY = 250 + 30 * static_cast<float>(i);
    }
  }

  ~Field() {
    app.reset();
    Director::resetInstance();
    renderer.reset();
    window.reset();
  }
};

double percentile(const std::vector<double>& sorted, double p) {
  if (sorted.empty()) return 0;
  auto i = static_cast<size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5);
  return sorted[std::min(i, sorted.size() - 1)];
}

void BM_RealFieldFrame(benchmark::State& state) {
  Field field;
  if (!field.open(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)))) {
    state.SkipWithError("no offscreen window or no field");
    return;
  }
  field.sendOff();
  // A second of play first, so that every picture and text line is loaded.
  for (int i = 0; i < 60; ++i) field.tick();
  field.sendOff();
  std::vector<double> times;
  int frames = 0;
  for (auto _ : state) {
    if (++frames == kWalkFrames) {
      frames = 0;
      field.sendOff();
    }
    // The player keeps playing: no resume dialog after a minute.
    field.layer->resetIdle();
    auto start = std::chrono::steady_clock::now();
    field.tick();
    times.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
  }
  std::sort(times.begin(), times.end());
  state.counters["median_ms"] = percentile(times, 0.5);
  state.counters["p90_ms"] = percentile(times, 0.9);
  state.counters["p99_ms"] = percentile(times, 0.99);
}
BENCHMARK(BM_RealFieldFrame)
    ->Args({640, 1136})
    ->Args({1080, 2400})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(600)
    ->Repetitions(5);

}  // namespace

BENCHMARK_MAIN();
