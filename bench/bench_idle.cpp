// An idle field in a window, beside its floor: the processor time a window
// of the game takes while the field shows fifteen visitors and nothing is
// tapped, over kSeconds, against `idle_floor`, a program that only puts an
// unchanged frame of the same size on the screen 60 times a second. Both
// run in turn on a virtual X server of their own, on a 640 x 1136 and a
// 1080 x 2400 frame (the window at the frame's size), and are measured from
// their first frame ready (the game's "field ready") on. Counters (percent
// of one core): game_pct, floor_pct and ratio (game / floor); the
// benchmark's time is the game's processor seconds per second of idling.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Extremes.h"
#include "StartProgram.h"
#include "VirtualDisplay.h"
#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "scenes/field/GameLayer.h"
#include "services/Helper.h"

namespace fs = std::filesystem;

namespace {

constexpr double kSeconds = 10;
constexpr int kReadyTimeoutMs = 20000;

// A program run until it is ended with this object.
class Child {
 public:
  explicit Child(const std::vector<std::string>& args) { pid_ = startProgram(args, err_); }
  ~Child() {
    if (err_ >= 0) close(err_);
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  // Reads standard error until a line holding `ready`; false if none came.
  bool waitFor(const std::string& ready) {
    std::string text;
    pollfd p{err_, POLLIN, 0};
    while (poll(&p, 1, kReadyTimeoutMs) > 0) {
      char buffer[4096];
      ssize_t n = read(err_, buffer, sizeof buffer);
      if (n <= 0) return false;
      text.append(buffer, static_cast<size_t>(n));
      if (text.find(ready) != std::string::npos) return true;
    }
    return false;
  }

  // Processor seconds on all its threads so far (each thread's time on a
  // processor, in nanoseconds, is the first figure of its schedstat).
  double cpuSeconds() const {
    double ns = 0;
    std::error_code ec;
    for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid_) + "/task", ec)) {
      std::ifstream in(task.path() / "schedstat");
      double onCpu = 0;
      if (in >> onCpu) ns += onCpu;
    }
    return ns / 1e9;
  }

  // The share of one core it takes over the next `seconds`, in percent.
  double percentOver(double seconds) const {
    double before = cpuSeconds();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    return (cpuSeconds() - before) / seconds * 100;
  }

 private:
  pid_t pid_ = -1;
  int err_ = -1;
};

// A returning player with all fifteen places of the field taken.
bool prepareSave(const std::string& path) {
  std::error_code ignored;
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path + suffix, ignored);
  auto store = engine::KeyValueStore::open(path);
  if (!store) return false;
  engine::Director* d = engine::Director::getInstance();
  d->setStore(std::move(store));
  Helper::saveTutorial(Helper::kTutorialEnd);
  d->getStore().setBoolForKey("pass_gdpr_notice", true);
  Helper::saveFoodLevel(1, 1);
  Helper::saveFood(1);
  Helper::saveLastTimeInfo(static_cast<int64_t>(std::time(nullptr)));
  for (int i = 0; i < GameLayer::kSlotCount; ++i) {
    Helper::saveTypeInfo(i, 1 + i % 3);
    Helper::saveStatusInfo(i, 1);
    Helper::saveBigInfo(i, 1 + i % 5 / 4);
  }
  bool ok = d->getStore().flush();
  engine::Director::resetInstance();
  return ok;
}

void BM_IdleField(benchmark::State& state) {
  const std::string width = std::to_string(state.range(0)), height = std::to_string(state.range(1));
  // Tall enough for the phone frame's window at its own size.
  VirtualDisplay display(1280, 2700);
  if (!display.ok()) {
    state.SkipWithError("no Xvfb to open a window on (make deps installs it)");
    return;
  }
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("BROODY_START_REPORT", "1", 1);
  const fs::path scratch = fs::temp_directory_path() / ("bench_idle_" + std::to_string(getpid()));
  fs::create_directories(scratch);
  // No window size kept from another run.
  setenv("XDG_CONFIG_HOME", scratch.c_str(), 1);
  setenv("XDG_DATA_HOME", scratch.c_str(), 1);
  const std::string save = (scratch / "save.db").string();
  double gameSum = 0, floorSum = 0;
  for (auto _ : state) {
    double floorPct = -1, gamePct = -1;
    {
      Child floor({IDLE_FLOOR, width, height});
      if (floor.waitFor("floor: ready")) floorPct = floor.percentOver(kSeconds);
    }
    if (prepareSave(save)) {
      Child game({BROODY_EXECUTABLE, "--frame", width + "x" + height, "--save", save});
      if (game.waitFor("broody: field ready")) gamePct = game.percentOver(kSeconds);
    }
    if (floorPct <= 0 || gamePct < 0) {
      state.SkipWithError(floorPct <= 0 ? "the floor did not start" : "the game did not start");
      break;
    }
    state.SetIterationTime(gamePct / 100);
    gameSum += gamePct;
    floorSum += floorPct;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["game_pct"] = gameSum / n;
  state.counters["floor_pct"] = floorSum / n;
  state.counters["ratio"] = gameSum / floorSum;
  std::error_code ignored;
  fs::remove_all(scratch, ignored);
}

BENCHMARK(BM_IdleField)
    ->ArgNames({"width", "height"})
    ->Args({640, 1136})
    ->Args({1080, 2400})
    ->Repetitions(3)
    ->Apply(oneRunPerRepetition);

}  // namespace

BENCHMARK_MAIN();
