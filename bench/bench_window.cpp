// Screen changes in a window, and the memory a window's play takes. One
// repetition is a fresh process (forked before anything of SDL starts) that
// plays as the window does, on a virtual X server of its own: the engine set
// up as for play (desktop host, mixer, a returning player's save), frames at
// a 60 Hz beat with the real time between them. Once the field first takes
// input it opens each menu screen with a tap on its button (the other games
// page with its coin offers, the settings, the collection), runs 1.5 s of
// frames, and goes back to the field with the back key. A frame is one tick
// of the director: input, updates, drawing and the present.
//
// The save is a returning player's, an interstitial just shown so that none
// covers the field on the way back.
//
// Counters (milliseconds): the worst frame after each tap (games_ms,
// settings_ms, collection_ms) and after each return (back_ms); worst_ms,
// the worst frame of all after the first field frame (the benchmark's
// time); peak_mib, the process's peak resident memory after every screen.
// Argument gl:1 draws with SDL's OpenGL renderer (SDL_RENDER_DRIVER=opengl),
// gl:0 with the renderer a window picks by itself.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "EngineSetup.h"
#include "Extremes.h"
#include "GameApp.h"
#include "Options.h"
#include "VirtualDisplay.h"
#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using engine::Director;

namespace {

constexpr double kBeat = 1.0 / 60;
constexpr double kMaxFrameSeconds = 0.1;
constexpr int kScreenFrames = 90;
// Far more frames than a start takes; reaching it means the start hung.
constexpr int kMaxStartFrames = 600;

// The menu bar's buttons on the 640x1136 canvas, above the footer banner's band.
struct Screen {
  const char* counter;
  float x;
  const char* layer;
};
constexpr float kBarY = 190;
constexpr Screen kScreens[] = {
    {"games_ms", 448, "MenuLayer"},
    {"settings_ms", 576, "MenuLayer"},
    {"collection_ms", 320, "CharaLayer"},
};

struct Result {
  double screens[std::size(kScreens)] = {};
  double back = 0;
  double worst = 0;
  double peakMib = 0;
  char error[120] = {};
};

std::string runningLayer() {
  engine::Scene* scene = Director::getInstance()->getRunningScene();
  if (!scene || scene->getChildrenCount() == 0) return {};
  return scene->getChildren().front()->getName();
}

double peakMib() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024;
  return 0;
}

// Plays as a window does; frames' times in milliseconds.
class Play {
 public:
  double frame() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    Clock::time_point start = Clock::now();
    double dt = std::min(std::chrono::duration<double>(start - last_).count(), kMaxFrameSeconds);
    Director::getInstance()->tick(static_cast<float>(dt));
    last_ = start;
    Clock::time_point end = Clock::now();
    next_ += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kBeat));
    if (next_ < end - std::chrono::milliseconds(100)) next_ = end;
    if (next_ > end)
      SDL_Delay(
          static_cast<Uint32>(std::chrono::duration<double, std::milli>(next_ - end).count()));
    return std::chrono::duration<double, std::milli>(end - start).count();
  }
  // The worst of n frames.
  double frames(int n) {
    double worst = 0;
    for (int i = 0; i < n; ++i) worst = std::max(worst, frame());
    return worst;
  }

 private:
  Clock::time_point last_ = Clock::now();
  Clock::time_point next_ = Clock::now();
};

void visit(const std::string& save, Result& r) {
  auto fail = [&](const std::string& why) {
    std::snprintf(r.error, sizeof r.error, "%s", why.c_str());
  };
  {
    auto store = engine::KeyValueStore::open(save);
    if (!store) return fail("cannot make the save");
    store->setIntegerForKey("tutorial", 1500);
    store->setBoolForKey("pass_gdpr_notice", true);
    store->setIntegerForKey("last_inter_shown",
                            static_cast<int>(static_cast<uint32_t>(time(nullptr))));
  }
  Options options;
  std::string error;
  if (!Options::parse({"--save", save, "--lang", "en"}, options, error)) return fail(error);
  EngineSetup setup(std::make_unique<GameApp>(GameApp::Host::Desktop), options);
  if (!setup.start(640, 1136, false, error)) return fail(error);
  Play play;
  Director* d = Director::getInstance();
  for (int i = 0; i < kMaxStartFrames && (d->isInTransition() || runningLayer() != "GameLayer");
       ++i)
    play.frame();
  if (runningLayer() != "GameLayer") return fail("the field never opened");
  r.worst = play.frames(60);
  for (size_t i = 0; i < std::size(kScreens); ++i) {
    const Screen& s = kScreens[i];
    d->queueTouchBegan(0, {s.x, kBarY});
    d->queueTouchEnded(0, {s.x, kBarY});
    r.screens[i] = play.frames(kScreenFrames);
    if (runningLayer() != s.layer) return fail(std::string(s.counter) + ": on " + runningLayer());
    d->queueKey(engine::KeyCode::Back, true);
    d->queueKey(engine::KeyCode::Back, false);
    r.back = std::max(r.back, play.frames(kScreenFrames));
    if (runningLayer() != "GameLayer") return fail("back: on " + runningLayer());
    r.worst = std::max({r.worst, r.screens[i], r.back});
  }
  r.peakMib = peakMib();
}

// One visit in a fresh process.
bool visitInChild(const std::string& save, bool gl, Result& r) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (gl) setenv("SDL_RENDER_DRIVER", "opengl", 1);
    Result mine;
    visit(save, mine);
    bool sent = write(fds[1], &mine, sizeof mine) == static_cast<ssize_t>(sizeof mine);
    _exit(sent ? 0 : 1);
  }
  close(fds[1]);
  bool got = read(fds[0], &r, sizeof r) == static_cast<ssize_t>(sizeof r);
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return got;
}

void BM_ScreenChange(benchmark::State& state) {
  const bool gl = state.range(0) == 1;
  VirtualDisplay display;
  if (!display.ok()) {
    state.SkipWithError("no Xvfb to open a window on (make deps installs it)");
    return;
  }
  const fs::path scratch = fs::temp_directory_path() / ("bench_window_" + std::to_string(getpid()));
  fs::create_directories(scratch);
  Result sum;
  for (auto _ : state) {
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
    fs::create_directories(scratch);
    Result r;
    if (!visitInChild((scratch / "save.db").string(), gl, r) || r.error[0]) {
      state.SkipWithError(r.error[0] ? r.error : "the visit ended early");
      break;
    }
    state.SetIterationTime(r.worst / 1000);
    for (size_t i = 0; i < std::size(kScreens); ++i) sum.screens[i] += r.screens[i];
    sum.back += r.back;
    sum.peakMib += r.peakMib;
  }
  const double n = static_cast<double>(state.iterations());
  for (size_t i = 0; i < std::size(kScreens); ++i)
    state.counters[kScreens[i].counter] = sum.screens[i] / n;
  state.counters["back_ms"] = sum.back / n;
  state.counters["peak_mib"] = sum.peakMib / n;
  std::error_code ignored;
  fs::remove_all(scratch, ignored);
}

BENCHMARK(BM_ScreenChange)
    ->ArgName("gl")
    ->Arg(0)
    ->Arg(1)
    ->Repetitions(5)
    ->Apply(oneRunPerRepetition);

}  // namespace

BENCHMARK_MAIN();
