// One frame of the game's own field, on a 640 x 1136 frame and on a 1080 x
// 2400 phone frame (drawn at its own pixels from the 2x art), composited
// into a window's framebuffer: headless (an offscreen window) and in a real
// window on a virtual X server of its own (Xvfb), where the frame is also
// put on the screen. The real GameLayer built from the game's assets and
// sheets, a finished tutorial, fifteen visitors walking across the ground,
// the menus, badges, clock and coin counter. A frame is the whole tick: the
// field's update, the draw into the canvas and the copy of the canvas to
// the window.
//
// The floor, timed frame by frame between the game's in the same window: the
// least a frame of that size costs, one full-frame copy of an opaque picture
// and one full-frame blend of a picture whose every pixel is half covered,
// both through the game's own compositor, then the same present. (The floor
// draws over the game's frame in the framebuffer they share; the game
// redraws only what changed since its last frame all the same, so its work
// is what it would be alone, though what it shows between is not.) Counters
// (milliseconds): median_ms, p90_ms and p99_ms of the game's frames,
// floor_ms (the floor's median) and ratio (median / floor).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "VirtualDisplay.h"
#include "app/AppDelegate.h"
#include "app/DefaultLayer.h"
#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "engine/ManualRuntime.h"
#include "engine/RecordingAudioEngine.h"
#include "engine/Scene.h"
#include "engine/sdl/Canvas.h"
#include "engine/sdl/HeadlessDrivers.h"
#include "engine/sdl/Picture.h"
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

  bool open(int width, int height, bool onScreen) {
    setenv("TZ", "UTC", 1);
    tzset();
    engine::sdl::HeadlessDrivers::use();
    // On screen, the drivers a window picks by itself.
    if (onScreen) {
      unsetenv("SDL_VIDEODRIVER");
      unsetenv("SDL_RENDER_DRIVER");
    }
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
    DefaultLayer::loadSpriteSheets(engine::Director::getInstance()->getResources());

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
    d->runWithScene(GameLayer::sceneWithInt(Helper::context(), Helper::getBackground()));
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

// The floor's two pictures, the frame's size, and its frames in the game's
// window.
struct Floor {
  std::vector<uint32_t> opaque, half;
  engine::sdl::Picture sky, veil;
  engine::sdl::Canvas canvas;

  bool open(int width, int height) {
    opaque.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0xFF3060A0u);
    half.assign(opaque.size(), 0x80A06030u);
    sky = picture(opaque, width, height);
    veil = picture(half, width, height);
    return !sky.empty() && !veil.empty();
  }

  static engine::sdl::Picture picture(std::vector<uint32_t>& pixels, int width, int height) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4,
                                                        SDL_PIXELFORMAT_ARGB8888);
    engine::sdl::Picture p = engine::sdl::Picture::fromSurface(s);
    SDL_FreeSurface(s);
    return p;
  }

  void frame(engine::sdl::SdlWindow& window, int width, int height) {
    if (!window.lendFramebuffer(width, height, canvas)) canvas.allocate(width, height);
    const engine::sdl::Canvas::Box all{0, 0, width, height};
    canvas.copy(sky, all, all, false, false, {255, 255, 255, 255});
    canvas.copy(veil, all, all, false, false, {255, 255, 255, 255});
    const engine::Rect whole(0, 0, static_cast<float>(width), static_cast<float>(height));
    window.present(canvas, whole, whole);
  }
};

double percentile(const std::vector<double>& sorted, double p) {
  if (sorted.empty()) return 0;
  auto i = static_cast<size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5);
  return sorted[std::min(i, sorted.size() - 1)];
}

void BM_RealFieldFrame(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  const bool onScreen = state.range(2) == 1;
  // Tall enough for the phone frame's window at its own size.
  std::optional<VirtualDisplay> display;
  if (onScreen) {
    display.emplace(1280, 2560);
    if (!display->ok()) {
      state.SkipWithError("no Xvfb to open a window on (make deps installs it)");
      return;
    }
  }
  Field field;
  Floor floor;
  if (!field.open(width, height, onScreen) || !floor.open(width, height)) {
    state.SkipWithError("no window or no field");
    return;
  }
  field.sendOff();
  // A second of play first, so that every picture and text line is loaded.
  for (int i = 0; i < 60; ++i) field.tick();
  field.sendOff();
  std::vector<double> times, floorTimes;
  int frames = 0;
  auto since = [](std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
  };
  for (auto _ : state) {
    state.PauseTiming();
    auto floorStart = std::chrono::steady_clock::now();
    floor.frame(*field.window, width, height);
    floorTimes.push_back(since(floorStart));
    state.ResumeTiming();
    if (++frames == kWalkFrames) {
      frames = 0;
      field.sendOff();
    }
    // The player keeps playing: no resume dialog after a minute.
    field.layer->resetIdle();
    auto start = std::chrono::steady_clock::now();
    field.tick();
    times.push_back(since(start));
  }
  std::sort(times.begin(), times.end());
  std::sort(floorTimes.begin(), floorTimes.end());
  state.counters["floor_ms"] = percentile(floorTimes, 0.5);
  state.counters["ratio"] = percentile(times, 0.5) / percentile(floorTimes, 0.5);
  state.counters["median_ms"] = percentile(times, 0.5);
  state.counters["p90_ms"] = percentile(times, 0.9);
  state.counters["p99_ms"] = percentile(times, 0.99);
}
BENCHMARK(BM_RealFieldFrame)
    ->ArgNames({"width", "height", "window"})
    ->Args({640, 1136, 0})
    ->Args({1080, 2400, 0})
    ->Args({640, 1136, 1})
    ->Args({1080, 2400, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(600)
    ->Repetitions(5);

}  // namespace

BENCHMARK_MAIN();
