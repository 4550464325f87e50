#include "HeadlessRun.h"

#include <filesystem>
#include <iostream>

#include "EngineSetup.h"
#include "engine/Director.h"
#include "engine/sdl/HeadlessDrivers.h"

using engine::Director;

namespace {

constexpr float kFrame = 1.0f / 60;

// Runs frames until the capture asked for has reported (it does on the frame
// after the one it was drawn in).
bool capture(const std::string& path, int& frames, std::ostream& out) {
  Director* d = Director::getInstance();
  bool done = false, ok = false;
  d->captureScreen(path, [&](bool written, const std::string&) {
    done = true;
    ok = written;
  });
  for (int i = 0; i < 3 && !done; ++i, ++frames) d->tick(kFrame);
  if (!ok) {
    std::cerr << "broody: could not write " << path << std::endl;
    return false;
  }
  out << "headless: wrote " << path << std::endl;
  return true;
}

}  // namespace

int HeadlessRun::run(std::unique_ptr<ScriptApp> app, const Options& options, std::ostream& out) {
  engine::sdl::HeadlessDrivers::use();
  std::error_code ec;
  std::filesystem::create_directories(options.outDir, ec);
  if (ec) {
    std::cerr << "broody: cannot make " << options.outDir << ": " << ec.message() << std::endl;
    return 1;
  }
  EngineSetup setup(std::move(app), options);
  std::string error;
  if (!setup.start(static_cast<int>(options.frame.width), static_cast<int>(options.frame.height),
                   true, error)) {
    std::cerr << "broody: " << error << std::endl;
    return 1;
  }
  Director* d = Director::getInstance();
  int frames = 0;
  auto run = [&](int n) {
    for (int i = 0; i < n; ++i, ++frames) d->tick(kFrame);
  };
  std::string dir = options.outDir;
  run(60);
  if (!capture(dir + "/demo-1.png", frames, out)) return 1;
  engine::Size canvas = d->getVisibleSize();
  int taps = 0;
  for (float x : {0.25f, 0.5f, 0.75f}) {
    engine::Vec2 p(canvas.width * x, 200);
    d->queueTouchBegan(0, p);
    d->queueTouchEnded(0, p);
    ++taps;
    run(15);
  }
  for (int i = 0; i < 30; ++i) {
    engine::Acceleration a;
    a.x = 1;
    d->queueAcceleration(a);
    run(1);
  }
  run(10);
  if (!capture(dir + "/demo-2.png", frames, out)) return 1;
  out << "headless: " << frames << " frames, " << taps << " taps; screenshots in " << dir
      << std::endl;
  return 0;
}
