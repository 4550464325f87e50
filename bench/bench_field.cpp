// Cost of the field's frame: one update with fifteen visitors walking, and the
// frame that makes up for time away (one day, ten years: the same work, since
// the catch-up is bounded by the free slots); each for the whole scene and
// for the field's rules alone. Allocations are counted by
// replacing the global operator new, and reported per frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "engine/ManualRuntime.h"
#include "engine/RecordingAudioEngine.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "scenes/field/FieldSimulation.h"
#include "scenes/field/FieldSlot.h"
#include "scenes/field/GameLayer.h"
#include "scenes/field/SlotState.h"
#include "services/Helper.h"

namespace {
long g_allocations = 0;
}  // namespace

// The replacement pair allocates with malloc and releases with free; the
// compiler, which takes any new for its own, would call that a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  ++g_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
#pragma GCC diagnostic pop

namespace {

constexpr int64_t kNoon = 1700000000 - 1700000000 % 86400 + 12 * 3600;
constexpr float kFrame = 1.0f / 60;

// A finished tutorial with `walking` visitors in the first slots and a coin
// lying in the rest of the `occupied` ones; no visitor is due.
void prepare(engine::ManualRuntime** clock, int walking, int occupied) {
  setenv("TZ", "UTC", 1);
  tzset();
  engine::Director::resetInstance();
  engine::Director* d = engine::Director::getInstance();
  d->setStore(engine::KeyValueStore::open(":memory:"));
  auto rt = std::make_unique<engine::ManualRuntime>(kNoon, 7);
  *clock = rt.get();
  d->setRuntime(std::move(rt));
  d->setAudioEngine(std::make_unique<engine::RecordingAudioEngine>());
  d->getFileUtils().setSearchPaths({std::string(BROODY_SOURCE_DIR) + "/assets"});
  d->setDesignResolutionSize(640, 1136);
  engine::SpriteFrameCache& cache = d->getSpriteFrameCache();
  for (int i = 1; i <= 59; ++i)
    cache.addSpriteFramesWithFile("chara" + std::to_string(i) + ".plist");
  cache.addSpriteFramesWithFile("coin_egg.plist");
  cache.addSpriteFramesWithFile("mokumoku.plist");

  Helper::saveTutorial(1500);
  Helper::saveFoodLevel(1, 1);
  Helper::saveFood(1);
  Helper::saveLastTimeInfo(kNoon);
  for (int i = 0; i < GameLayer::kSlotCount; ++i) {
    Helper::saveTypeInfo(i, 1 + i % 3);
    Helper::saveStatusInfo(i, i < walking ? 1 : i < occupied ? 4 : 0);
    Helper::saveBigInfo(i, 1);
  }
}

// The field built on that save.
GameLayer* buildField(engine::ManualRuntime** clock, int walking, int occupied) {
  prepare(clock, walking, occupied);
  engine::Director* d = engine::Director::getInstance();
  d->runWithScene(GameLayer::sceneWithInt(Helper::context(), 1));
  d->tick(0);
  for (auto& c : d->getRunningScene()->getChildren())
    if (auto* g = dynamic_cast<GameLayer*>(c.get())) return g;
  return nullptr;
}

// Sends every visitor off from the left edge towards the right one, so that
// all fifteen stay on their way for the next 250 frames.
void sendOff(GameLayer* g) {
  for (int i = 0; i < GameLayer::kSlotCount; ++i) {
    FieldSlot& s = g->getSimulation().slot(i);
    s.x = 62;
    s.destX = 578;
    s.y = s.destY = 250 + 30 * static_cast<float>(i);
  }
}

void BM_FieldFrameFifteenWalking(benchmark::State& state) {
  engine::ManualRuntime* clock = nullptr;
  GameLayer* g = buildField(&clock, 15, 15);
  sendOff(g);
  int frames = 0;
  long allocations = 0;
  for (auto _ : state) {
    if (++frames == 250) {
      frames = 0;
      sendOff(g);
    }
    // The player keeps playing: no resume dialog after a minute.
    g->resetIdle();
    long before = g_allocations;
    g->update(kFrame);
    allocations += g_allocations - before;
  }
  state.counters["allocs/frame"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
  engine::Director::resetInstance();
}
BENCHMARK(BM_FieldFrameFifteenWalking)
    ->Repetitions(15)
    ->ComputeStatistics("min",
                        [](const std::vector<double>& v) {
                          return *std::min_element(v.begin(), v.end());
                        })
    ->ReportAggregatesOnly(true);

// Walking, resting 31 frames and setting off again, as in play: a new walk
// builds its animation.
void BM_FieldFrameFifteenInPlay(benchmark::State& state) {
  engine::ManualRuntime* clock = nullptr;
  GameLayer* g = buildField(&clock, 15, 15);
  long allocations = 0;
  for (auto _ : state) {
    // The player keeps playing: no resume dialog after a minute.
    g->resetIdle();
    long before = g_allocations;
    g->update(kFrame);
    allocations += g_allocations - before;
  }
  state.counters["allocs/frame"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
  engine::Director::resetInstance();
}
BENCHMARK(BM_FieldFrameFifteenInPlay)->Repetitions(5)->ReportAggregatesOnly(true);

// The frame after an absence: fourteen free slots (a coin keeps the field
// busy, so no banner holds the visitors) fill at once.
void BM_FieldCatchUp(benchmark::State& state) {
  engine::ManualRuntime* clock = nullptr;
  GameLayer* g = buildField(&clock, 0, 1);
  const int64_t away = state.range(0);
  long allocations = 0;
  int filled = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 1; i < GameLayer::kSlotCount; ++i) {
      FieldSlot& s = g->getSimulation().slot(i);
      s.shown = false;
      s.state = SlotState::kEmpty;
    }
    clock->advance(static_cast<double>(away));
    state.ResumeTiming();
    // The player keeps playing: no resume dialog after a minute.
    g->resetIdle();
    long before = g_allocations;
    g->update(kFrame);
    allocations += g_allocations - before;
    filled = 0;
    for (int i = 0; i < GameLayer::kSlotCount; ++i) filled += g->getSlot(i)->isVisible();
  }
  state.counters["allocs/frame"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
  state.counters["visible"] = filled;
  engine::Director::resetInstance();
}
BENCHMARK(BM_FieldCatchUp)
    ->Arg(86400)
    ->Arg(int64_t{10} * 365 * 86400)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// The same two shapes on the rules alone, without a scene: what the slots
// cost before anything is drawn.
FieldSimulation* buildRules(std::unique_ptr<FieldSimulation>& sim, engine::ManualRuntime** clock,
                            int walking, int occupied) {
  prepare(clock, walking, occupied);
  engine::Director* d = engine::Director::getInstance();
  sim = std::make_unique<FieldSimulation>(GameContext(*d), 0.0f);
  sim->restore();
  return sim.get();
}

void sendOff(FieldSimulation* sim) {
  for (int i = 0; i < FieldSimulation::kSlotCount; ++i) {
    FieldSlot& s = sim->slot(i);
    s.x = 62;
    s.destX = 578;
    s.y = s.destY = 250 + 30 * static_cast<float>(i);
  }
}

void BM_FieldSimulationFifteenWalking(benchmark::State& state) {
  engine::ManualRuntime* clock = nullptr;
  std::unique_ptr<FieldSimulation> owner;
  FieldSimulation* sim = buildRules(owner, &clock, 15, 15);
  sendOff(sim);
  int frames = 0;
  long allocations = 0;
  for (auto _ : state) {
    if (++frames == 250) {
      frames = 0;
      sendOff(sim);
    }
    long before = g_allocations;
    benchmark::DoNotOptimize(sim->pass(std::nullopt));
    allocations += g_allocations - before;
  }
  state.counters["allocs/frame"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
  owner.reset();
  engine::Director::resetInstance();
}
BENCHMARK(BM_FieldSimulationFifteenWalking)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_FieldSimulationCatchUp(benchmark::State& state) {
  engine::ManualRuntime* clock = nullptr;
  std::unique_ptr<FieldSimulation> owner;
  FieldSimulation* sim = buildRules(owner, &clock, 0, 1);
  const int64_t away = state.range(0);
  long allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 1; i < FieldSimulation::kSlotCount; ++i) {
      sim->slot(i).shown = false;
      sim->slot(i).state = SlotState::kEmpty;
    }
    clock->advance(static_cast<double>(away));
    state.ResumeTiming();
    long before = g_allocations;
    sim->callVisitors(1, 2);
    allocations += g_allocations - before;
  }
  state.counters["allocs/frame"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
  owner.reset();
  engine::Director::resetInstance();
}
BENCHMARK(BM_FieldSimulationCatchUp)
    ->Arg(86400)
    ->Arg(int64_t{10} * 365 * 86400)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
