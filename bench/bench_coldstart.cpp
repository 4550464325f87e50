// Cold start of the executable, side by side with its floor, headless and in
// a window: from the fork of a fresh `broody` process to its line "broody:
// field ready" (BROODY_START_REPORT), the first frame that shows the field
// taking input; and from the fork of `start_floor` (a minimal SDL program
// that opens the same window, decodes the same 16 pictures once each,
// renders the same lines with the same font and shows the same title and
// fade; headless, as the game's demo, it writes the title to a PNG file and
// measures the field's lines) to its "floor: ready". Each iteration runs the floor, then the game,
// so both see the same moment of a noisy machine; the processes are killed
// once they have answered. The window runs on a virtual X server of its own.
//
// A window paces its title and fade at 60 frames a second: the time either
// program sleeps between frames (which each reports) is not start-up work,
// so the figures compared are the times to the line less that sleep.
// Counters (milliseconds): floor_ms and game_ms (to the line), floor_asleep_ms
// and asleep_ms, floor_busy_ms and busy_ms (the benchmark's time), ratio
// (busy / floor_busy); floor_cpu_ms and game_cpu_ms, the processor time each
// took on all its threads until it was ended, and cpu_ratio (game / floor).
// BENCH_BROODY names another executable to measure (an older build).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Extremes.h"
#include "StartProgram.h"
#include "VirtualDisplay.h"
#include "engine/KeyValueStore.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// Long enough for any start; reaching it means the start hung.
constexpr int kTimeoutMs = 20000;
constexpr const char* kPictures[] = {
    "default_image.png", "sky1.png",        "ground1.png",       "menu_button.png",
    "notice_icon.png",   "coin_frame.png",  "menu_button_s.png", "camera.png",
    "chain_board.png",   "food_shadow.png", "food1.png",         "video_btn.png",
    "close.png",         "shadow.png",      "chara1.png",        "link_tinytide.png",
};

std::string executable() {
  const char* other = std::getenv("BENCH_BROODY");
  return other && *other ? other : BROODY_EXECUTABLE;
}

// Starts the program, reads its standard error until a line holding `ready`
// and kills it. The milliseconds from the fork to that line, or a negative
// number; `line` is the line and `cpuMs` the processor time the program
// took on all its threads until it was killed.
double timeToLine(const std::vector<std::string>& args, const std::string& ready, std::string& line,
                  double& cpuMs) {
  Clock::time_point start = Clock::now();
  int err = -1;
  pid_t pid = startProgram(args, err);
  if (pid < 0) return -1;
  double ms = -1;
  std::string text;
  pollfd p{err, POLLIN, 0};
  while (ms < 0 && poll(&p, 1, kTimeoutMs) > 0) {
    char buffer[4096];
    ssize_t n = read(err, buffer, sizeof buffer);
    if (n <= 0) break;
    text.append(buffer, static_cast<size_t>(n));
    for (size_t end; (end = text.find('\n')) != std::string::npos; text.erase(0, end + 1)) {
      if (text.substr(0, end).find(ready) == std::string::npos) continue;
      ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      line = text.substr(0, end);
      break;
    }
  }
  close(err);
  kill(pid, SIGKILL);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  auto msOf = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) * 1000 + static_cast<double>(t.tv_usec) / 1000;
  };
  cpuMs = msOf(usage.ru_utime) + msOf(usage.ru_stime);
  return ms;
}

// The milliseconds asleep a ready line ends with: "..., N ms asleep".
double asleepOn(const std::string& line) {
  size_t comma = line.find(", ");
  return comma == std::string::npos ? 0 : std::atof(line.c_str() + comma + 2);
}

// A player coming back: the tutorial done and the privacy notice passed, so
// the title leads straight to the field.
bool prepareSave(const std::string& path) {
  std::error_code ignored;
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path + suffix, ignored);
  auto store = engine::KeyValueStore::open(path);
  if (!store) return false;
  store->setIntegerForKey("tutorial", 1500);
  store->setBoolForKey("pass_gdpr_notice", true);
  return store->flush();
}

void BM_ColdStart(benchmark::State& state) {
  const bool window = state.range(0) == 1;
  VirtualDisplay display;
  if (window && !display.ok()) {
    state.SkipWithError("no Xvfb to open a window on (make deps installs it)");
    return;
  }
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("BROODY_START_REPORT", "1", 1);
  const std::string assets = std::string(BROODY_SOURCE_DIR) + "/assets/";
  const fs::path scratch =
      fs::temp_directory_path() / ("bench_coldstart_" + std::to_string(getpid()));
  fs::create_directories(scratch);
  // No window size kept from another run: a player's last window (smaller
  // than the floor's) would have every picture resampled to its scale.
  setenv("XDG_CONFIG_HOME", scratch.c_str(), 1);
  setenv("XDG_DATA_HOME", scratch.c_str(), 1);
  const std::string save = (scratch / "save.db").string();

  std::vector<std::string> floor{START_FLOOR};
  if (!window) floor.insert(floor.end(), {"--headless", (scratch / "floor_title.png").string()});
  for (const char* picture : kPictures) floor.push_back(assets + picture);
  std::vector<std::string> game{executable()};
  if (window) {
    game.insert(game.end(), {"--save", save});
  } else {
    game.insert(game.end(), {"--headless", "--out", (scratch / "out").string()});
  }

  double floorSum = 0, floorAsleepSum = 0, gameSum = 0, asleepSum = 0, floorCpuSum = 0,
         gameCpuSum = 0;
  for (auto _ : state) {
    std::string line;
    double floorCpu = 0, gameCpu = 0;
    double floorMs = timeToLine(floor, "floor: ready", line, floorCpu);
    double floorAsleep = asleepOn(line);
    if (window && !prepareSave(save)) {
      state.SkipWithError("cannot make the save");
      break;
    }
    double gameMs = timeToLine(game, "broody: field ready", line, gameCpu);
    if (floorMs < 0 || gameMs < 0) {
      state.SkipWithError(floorMs < 0 ? "the floor did not start" : "the game did not start");
      break;
    }
    double asleep = asleepOn(line);
    state.SetIterationTime((gameMs - asleep) / 1000);
    floorSum += floorMs;
    floorAsleepSum += floorAsleep;
    gameSum += gameMs;
    asleepSum += asleep;
    floorCpuSum += floorCpu;
    gameCpuSum += gameCpu;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["floor_ms"] = floorSum / n;
  state.counters["floor_asleep_ms"] = floorAsleepSum / n;
  state.counters["floor_busy_ms"] = (floorSum - floorAsleepSum) / n;
  state.counters["game_ms"] = gameSum / n;
  state.counters["asleep_ms"] = asleepSum / n;
  state.counters["busy_ms"] = (gameSum - asleepSum) / n;
  state.counters["ratio"] = (gameSum - asleepSum) / (floorSum - floorAsleepSum);
  state.counters["floor_cpu_ms"] = floorCpuSum / n;
  state.counters["game_cpu_ms"] = gameCpuSum / n;
  state.counters["cpu_ratio"] = gameCpuSum / floorCpuSum;
  std::error_code ignored;
  fs::remove_all(scratch, ignored);
}

BENCHMARK(BM_ColdStart)
    ->ArgName("window")
    ->Arg(0)
    ->Arg(1)
    ->Repetitions(10)
    ->Apply(oneRunPerRepetition);

}  // namespace

BENCHMARK_MAIN();
