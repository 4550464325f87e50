/*
 * Runs a text script against the game, one command per line, and prints answers as JSON lines. The
 * constructor fits the engine with a hand-driven clock, an audio recorder and headless drivers;
 * each line is then split, looked up in a table and handed to a member function, and the first
 * failure ends the run. Scripted time moves through frames, waits and clock commands. The save is
 * opened by the first command that needs it, and launch divides the script: some settings are
 * refused after it, while input and screenshots are refused before it.
 */
#include "ScriptDriver.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <istream>
#include <optional>
#include <ostream>

#include "NodeJson.h"
#include "SceneQuery.h"
#include "ScriptArguments.h"
#include "ScriptJson.h"
#include "ScriptLine.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "engine/ManualRuntime.h"
#include "engine/RecordingAudioEngine.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/sdl/HeadlessDrivers.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/sdl/TtfTextMetrics.h"

using engine::Director;

namespace {

constexpr float kFrame = 1.0f / 60;

}  // namespace

ScriptDriver::ScriptDriver(std::unique_ptr<ScriptApp> app, const Options& options,
                           std::ostream& out, std::ostream& err)
    : app_(std::move(app)),
      out_(out),
      err_(err),
      savePath_(options.savePath),
      fonts_(std::make_shared<engine::sdl::FontCache>()) {
  // A script never opens a real window, whatever display this machine has.
  engine::sdl::HeadlessDrivers::use();
  Director* d = Director::getInstance();
  d->setFrameSize(options.frame);
  engine::Application::setDeviceLanguage(options.language.value_or("en"));
  engine::Application::setTargetPlatform(options.platform);
  std::vector<std::string> roots{options.assetsDir};
  for (const std::string& root : app_->searchPaths()) roots.push_back(root);
  d->getFileUtils().setSearchPaths(roots);
  auto runtime = std::make_unique<engine::ManualRuntime>();
  // The director owns the runtime and the audio engine; these raw pointers stay usable until
  // resetInstance() in the destructor.
  runtime_ = runtime.get();
  clockBase_ = runtime_->now();
  d->setRuntime(std::move(runtime));
  auto audio = std::make_unique<engine::RecordingAudioEngine>();
  audio_ = audio.get();
  d->setAudioEngine(std::move(audio));
  d->setTextMetrics(std::make_unique<engine::sdl::TtfTextMetrics>(fonts_));

  // down, move and up share a handler, as do background and foreground; those handlers read w[0]
  // to tell which was asked, so a new alias needs a branch there.
  commands_ = {
      {"frame", &ScriptDriver::frameSize},
      {"language", &ScriptDriver::language},
      {"platform", &ScriptDriver::platform},
      {"seed", &ScriptDriver::seed},
      {"clock", &ScriptDriver::clock},
      {"save", &ScriptDriver::save},
      {"launch", &ScriptDriver::launch},
      {"frames", &ScriptDriver::frames},
      {"wait", &ScriptDriver::wait},
      {"tap", &ScriptDriver::tap},
      {"down", &ScriptDriver::touchPhase},
      {"move", &ScriptDriver::touchPhase},
      {"up", &ScriptDriver::touchPhase},
      {"key", &ScriptDriver::key},
      {"tilt", &ScriptDriver::tilt},
      {"background", &ScriptDriver::lifecycle},
      {"foreground", &ScriptDriver::lifecycle},
      {"host", &ScriptDriver::host},
      {"scene", &ScriptDriver::scene},
      {"tree", &ScriptDriver::tree},
      {"find", &ScriptDriver::find},
      {"audio", &ScriptDriver::audio},
      {"screenshot", &ScriptDriver::screenshot},
  };
}

// lock_ is not released in this body: as a member it goes afterwards, so the save stays locked
// until the store has been closed.
ScriptDriver::~ScriptDriver() {
  // The app's delegate may still talk to the engine as it goes, so it goes
  // first; the engine closes the store before its temporary file is removed.
  app_.reset();
  // The director was given a bare pointer to the renderer, so it is cleared before the renderer
  // dies; the renderer was built on *window_, so it goes before the window.
  Director::getInstance()->setRenderer(nullptr);
  Director::resetInstance();
  renderer_.reset();
  window_.reset();
  temporarySave_.reset();
}

int ScriptDriver::run(std::istream& in) {
  std::string text;
  Words words;
  while (std::getline(in, text)) {
    ++line_;
    std::string error;
    // A line with no words is a success and still counts in line_, so messages match the script's
    // own numbering.
    bool ok = ScriptLine::split(text, words, error) && (words.empty() || execute(words, error));
    if (!ok) {
      err_ << "line " << line_ << ": " << error << std::endl;
      return 2;
    }
    traceSave();
  }
  return 0;
}

bool ScriptDriver::execute(const Words& words, std::string& error) {
  auto it = commands_.find(words[0]);
  if (it == commands_.end()) {
    error = "unknown command '" + words[0] + "'";
    return false;
  }
  return (this->*(it->second))(words, error);
}

void ScriptDriver::print(const Json& json) {
  out_ << ScriptJson::line(json) << std::endl;
}

bool ScriptDriver::beforeLaunch(const char* what, std::string& error) const {
  if (!launched_) return true;
  error = std::string(what) + " must come before launch";
  return false;
}

bool ScriptDriver::afterLaunch(const char* what, std::string& error) const {
  if (launched_) return true;
  error = std::string(what) + " needs a launched app (launch first)";
  return false;
}

// Opens the save once, on the first command that needs it, and is a plain success afterwards. From
// then on savePath_ has no effect. Without a path a temporary file stands in, held by
// temporarySave_ until the destructor.
bool ScriptDriver::openStore(std::string& error) {
  if (storeOpenedAt_) return true;
  std::string path = savePath_;
  if (path.empty()) {
    temporarySave_.emplace();
    path = temporarySave_->path();
  }
  // Only a lock held elsewhere stops the script; NoLockPossible passes and the game goes on. The
  // lock comes before the open, so a refused run has not touched the save.
  if (!path.empty() && lock_.take(path) == SaveLock::Result::HeldElsewhere) {
    error = "the game is already running with the save " + path + " (nothing was changed)";
    return false;
  }
  std::unique_ptr<engine::KeyValueStore> store =
      path.empty() ? nullptr : engine::KeyValueStore::openOrKeepInMemory(path);
  if (!store) {
    error = "cannot open the save " + (path.empty() ? std::string("(no temporary file)") : path);
    return false;
  }
  Director::getInstance()->setStore(std::move(store));
  // The line number doubles as the opened flag and as the number quoted by the `save PATH` error.
  storeOpenedAt_ = line_;
  return true;
}

// Derives the time from totals rather than adding to it, so rounding does not build up over many
// frames. The runtime counts whole seconds: 90 frames and a wait of 0.75 give 1.5 + 0.75 = 2.25,
// so the clock reads clockBase_ + 2.
void ScriptDriver::syncClock() {
  double elapsed = static_cast<double>(clockFrames_) / 60 + clockWaited_;
  runtime_->setNow(clockBase_ + static_cast<int64_t>(std::floor(elapsed)));
}

// The one place a frame is run. The clock moves before the tick, so code run by the tick sees the
// new time; the save is traced after it, so a run of 100 frames can print up to 100 states.
void ScriptDriver::runFrame() {
  ++clockFrames_;
  syncClock();
  Director::getInstance()->tick(kFrame);
  traceSave();
}

// Needs an open store: `save dump` opens it first, and traceSave() gets here only once tracing_ is
// set, which follows an open.
Json ScriptDriver::saveDump() {
  Json entries = Json::array();
  for (const auto& e : Director::getInstance()->getStore().entries())
    entries.push_back(SceneQuery::entry(e.key, e));
  return {{"save", entries}};
}

void ScriptDriver::traceSave() {
  if (!tracing_) return;
  std::string dump = ScriptJson::line(saveDump());
  // Comparing the printed text means a change undone within the same frame or line prints nothing.
  if (dump == lastTrace_) return;
  out_ << dump << std::endl;
  lastTrace_ = std::move(dump);
}

bool ScriptDriver::frameSize(const Words& w, std::string& error) {
  long long width = 0, height = 0;
  if (w.size() != 3 || !ScriptArguments::parseInt(w[1], 1, 16384, width) ||
      !ScriptArguments::parseInt(w[2], 1, 16384, height)) {
    error = "frame wants W H: two whole numbers of pixels";
    return false;
  }
  if (!beforeLaunch("frame", error)) return false;
  engine::Size frame(static_cast<float>(width), static_cast<float>(height));
  // The parse admits 1 to 16384, but frameProblem is stricter: by its rule 640 x 3000 is refused,
  // as 3000 is more than 4 x 640 = 2560.
  if (std::string problem = Options::frameProblem(frame); !problem.empty()) {
    error = problem;
    return false;
  }
  Director::getInstance()->setFrameSize(frame);
  return true;
}

bool ScriptDriver::language(const Words& w, std::string& error) {
  if (w.size() != 2 || !Options::isLanguageCode(w[1])) {
    error = "language wants a lowercase code such as en, ja or fr";
    return false;
  }
  if (!beforeLaunch("language", error)) return false;
  engine::Application::setDeviceLanguage(w[1]);
  return true;
}

bool ScriptDriver::platform(const Words& w, std::string& error) {
  if (w.size() != 2 || (w[1] != "android" && w[1] != "ios")) {
    error = "platform is android or ios";
    return false;
  }
  if (!beforeLaunch("platform", error)) return false;
  engine::Application::setTargetPlatform(w[1] == "ios" ? engine::Platform::IOS
                                                       : engine::Platform::Android);
  return true;
}

bool ScriptDriver::seed(const Words& w, std::string& error) {
  long long n = 0;
  // The upper bound is the largest uint32_t, so the cast below drops nothing.
  if (w.size() != 2 || !ScriptArguments::parseInt(w[1], 0, 4294967295LL, n)) {
    error = "seed wants a whole number from 0 to 4294967295";
    return false;
  }
  runtime_->seed(static_cast<uint32_t>(n));
  return true;
}

bool ScriptDriver::clock(const Words& w, std::string& error) {
  int64_t t = 0;
  if (w.size() != 2 || !ScriptArguments::parseClock(w[1], t)) {
    error = "clock wants a local time YYYY-MM-DDTHH:MM:SS, e.g. 2024-05-01T09:30:00";
    return false;
  }
  // Zeroing both counters makes the given time exact; left alone, the frames and waits so far
  // would be added on top. Allowed after launch too, where it can move time backwards.
  clockBase_ = t;
  clockFrames_ = 0;
  clockWaited_ = 0;
  syncClock();
  return true;
}

// Dump, trace, get and set all open the store, as launch does, so PATH has to come before them.
bool ScriptDriver::save(const Words& w, std::string& error) {
  if (w.size() == 2 && w[1] == "dump") {
    if (!openStore(error)) return false;
    print(saveDump());
    return true;
  }
  if (w.size() == 2 && w[1] == "trace") {
    // From here on the save is printed, as `save dump` prints it, after
    // every line and every frame that changed it: the states a kill at a
    // frame's edge could leave behind.
    if (!openStore(error)) return false;
    // run() calls traceSave() after this line, which prints the starting state.
    tracing_ = true;
    return true;
  }
  // Keeps an incomplete `save get` or `save set` from being taken as a path; it falls through to
  // the usage error.
  bool subcommand =
      w.size() >= 2 && (w[1] == "get" || w[1] == "set" || w[1] == "dump" || w[1] == "trace");
  if (w.size() == 2 && !subcommand) {
    if (storeOpenedAt_) {
      error = "save PATH must come before the save is opened (line " +
              std::to_string(storeOpenedAt_) + " opened it)";
      return false;
    }
    savePath_ = w[1];
    return true;
  }
  if (w.size() == 3 && w[1] == "get") {
    if (!openStore(error)) return false;
    auto e = Director::getInstance()->getStore().get(w[2]);
    print(SceneQuery::entry(w[2], e));
    return true;
  }
  if (w.size() == 5 && w[1] == "set") {
    const std::string &key = w[2], &type = w[3], &value = w[4];
    long long n = 0;
    // All checks on type and value come before openStore(), so a bad line does not open the save.
    // The int32 range also makes the cast to int below lossless: 2147483647 passes, 2147483648 is
    // refused.
    if (type == "int" && !ScriptArguments::parseInt(value, INT32_MIN, INT32_MAX, n)) {
      error = "save set: '" + value + "' is not a whole number that fits an int";
      return false;
    }
    if (type == "bool" && value != "true" && value != "false") {
      error = "save set: a bool is true or false";
      return false;
    }
    if (type != "int" && type != "bool" && type != "string") {
      error = "save set: the type is int, bool or string";
      return false;
    }
    if (!openStore(error)) return false;
    engine::KeyValueStore& store = Director::getInstance()->getStore();
    if (type == "int") store.setIntegerForKey(key, static_cast<int>(n));
    if (type == "bool") store.setBoolForKey(key, value == "true");
    if (type == "string") store.setStringForKey(key, value);
    if (!store.flush()) {
      error = "save set: the save could not be written";
      return false;
    }
    return true;
  }
  // A save file called like a subcommand is still reachable as ./get.
  error = "save wants PATH, set KEY TYPE VALUE, get KEY, dump or trace";
  return false;
}

bool ScriptDriver::launch(const Words& w, std::string& error) {
  if (w.size() != 1) {
    error = "launch takes no arguments";
    return false;
  }
  if (launched_) {
    error = "the app is already launched";
    return false;
  }
  if (!openStore(error)) return false;
  // Without a window the game's captures report failure, as on a phone
  // that cannot take one; only `screenshot` then stops the script.
  std::string noWindow;
  // A window that fails here leaves renderer_ unset, so `screenshot` tries again and reports its
  // own error.
  openRenderer(noWindow);
  if (!app_->launch(error)) return false;
  launched_ = true;
  // The launch saves in one step of its own, before the first frame.
  traceSave();
  runFrame();
  return true;
}

bool ScriptDriver::frames(const Words& w, std::string& error) {
  long long n = 0;
  if (w.size() != 2 || !ScriptArguments::parseInt(w[1], 0, 100000000, n)) {
    error = "frames wants a whole number of frames";
    return false;
  }
  if (!afterLaunch("frames", error)) return false;
  for (long long i = 0; i < n; ++i) runFrame();
  return true;
}

bool ScriptDriver::wait(const Words& w, std::string& error) {
  double seconds = 0;
  if (w.size() != 2 || !ScriptArguments::parseNumber(w[1], seconds) || seconds < 0) {
    error = "wait wants a number of seconds, 0 or more";
    return false;
  }
  // Moves the clock without running a frame, so nothing is ticked for the time skipped. Fractions
  // are kept: two waits of 0.5 together add one whole second.
  clockWaited_ += seconds;
  syncClock();
  return true;
}

bool ScriptDriver::tap(const Words& w, std::string& error) {
  engine::Vec2 p;
  if (w.size() != 3 || !ScriptArguments::parseFloat(w[1], p.x) ||
      !ScriptArguments::parseFloat(w[2], p.y)) {
    error = "tap wants X Y on the canvas";
    return false;
  }
  if (!afterLaunch("tap", error)) return false;
  Director* d = Director::getInstance();
  // Both phases wait in the queue for the single frame run below, so a tap costs 1/60 second of
  // scripted time.
  d->queueTouchBegan(0, p);
  d->queueTouchEnded(0, p);
  runFrame();
  return true;
}

// Only queues the phase and runs no frame, so a script follows it with `frames`. `down`, `frames
// 30`, `up`, `frames 1` holds the finger for half a second. The touch id is 0 throughout, so a
// script has a single finger.
bool ScriptDriver::touchPhase(const Words& w, std::string& error) {
  engine::Vec2 p;
  if (w.size() != 3 || !ScriptArguments::parseFloat(w[1], p.x) ||
      !ScriptArguments::parseFloat(w[2], p.y)) {
    error = w[0] + " wants X Y on the canvas";
    return false;
  }
  if (!afterLaunch(w[0].c_str(), error)) return false;
  Director* d = Director::getInstance();
  if (w[0] == "down") d->queueTouchBegan(0, p);
  if (w[0] == "move") d->queueTouchMoved(0, p);
  if (w[0] == "up") d->queueTouchEnded(0, p);
  return true;
}

bool ScriptDriver::key(const Words& w, std::string& error) {
  if (w.size() != 2 || w[1] != "back") {
    error = "key knows only: key back";
    return false;
  }
  if (!afterLaunch("key", error)) return false;
  Director* d = Director::getInstance();
  d->queueKey(engine::KeyCode::Back, true);
  d->queueKey(engine::KeyCode::Back, false);
  runFrame();
  return true;
}

bool ScriptDriver::tilt(const Words& w, std::string& error) {
  float x = 0;
  if (w.size() != 2 || !ScriptArguments::parseFloat(w[1], x)) {
    error = "tilt wants the acceleration X";
    return false;
  }
  if (!afterLaunch("tilt", error)) return false;
  engine::Acceleration a;
  a.x = x;
  a.timestamp = static_cast<double>(runtime_->now());
  Director::getInstance()->queueAcceleration(a);
  return true;
}

bool ScriptDriver::lifecycle(const Words& w, std::string& error) {
  if (w.size() != 1) {
    error = w[0] + " takes no arguments";
    return false;
  }
  if (!afterLaunch(w[0].c_str(), error)) return false;
  engine::Application* delegate = engine::Application::getInstance();
  if (!delegate) {
    error = "the app has no application delegate";
    return false;
  }
  // Called straight on the delegate with no frame run; what it saves shows up through run()'s
  // traceSave().
  if (w[0] == "background") {
    delegate->applicationDidEnterBackground();
  } else {
    delegate->applicationWillEnterForeground();
  }
  return true;
}

bool ScriptDriver::host(const Words& w, std::string& error) {
  // Needs no launch, so a script can prepare answers the app asks for while launching.
  if (w.size() == 4 && w[1] == "answer") return app_->hostAnswer(w[2], w[3], error);
  if (w.size() >= 3 && w[1] == "call") {
    // A callback between frames saves what it changes in one commit, as one
    // queued into a frame does.
    std::optional<engine::KeyValueStore::Batch> callback;
    // Before the store is opened there is nothing to batch. The batch lives until the function
    // returns, after hostCall() is done and before run() traces the save.
    if (storeOpenedAt_) callback.emplace(Director::getInstance()->getStore());
    return app_->hostCall(w[2], Words(w.begin() + 3, w.end()), error);
  }
  if (w.size() == 2 && w[1] == "calls") {
    Json calls;
    if (!app_->hostCallsJson(calls, error)) return false;
    print({{"host_calls", calls}});
    return true;
  }
  error = "host wants: answer METHOD VALUE, call METHOD ARGS... or calls";
  return false;
}

bool ScriptDriver::scene(const Words& w, std::string& error) {
  if (w.size() != 1) {
    error = "scene takes no arguments";
    return false;
  }
  print({{"scene", SceneQuery::sceneName()}});
  return true;
}

bool ScriptDriver::tree(const Words& w, std::string& error) {
  if (w.size() != 1) {
    error = "tree takes no arguments";
    return false;
  }
  const engine::Scene* running = Director::getInstance()->getRunningScene();
  // Asked before a scene is running, this answers null rather than failing, as `scene` does.
  print({{"tree", running ? NodeJson::of(*running, NodeJson::Extra::Children) : Json()}});
  return true;
}

bool ScriptDriver::find(const Words& w, std::string& error) {
  if (w.size() != 3 || !SceneQuery::isFindKind(w[1])) {
    error = "find wants KIND PATTERN, KIND one of text, name, frame, tag";
    return false;
  }
  print({{"nodes", SceneQuery::find(w[1], w[2])}});
  return true;
}

bool ScriptDriver::audio(const Words& w, std::string& error) {
  if (w.size() != 2 || w[1] != "calls") {
    error = "audio knows only: audio calls";
    return false;
  }
  Json calls = Json::array();
  for (const auto& call : audio_->takeCalls())
    calls.push_back({{"op", call.op}, {"path", call.path}, {"loop", call.loop}, {"id", call.id}});
  print({{"audio_calls", calls}});
  return true;
}

// Makes the window and renderer at most once, at launch or, if that failed, at a screenshot. The
// size cannot go stale, because `frame` is refused after launch.
bool ScriptDriver::openRenderer(std::string& error) {
  if (renderer_) return true;
  engine::Size frame = Director::getInstance()->getFrameSize();
  window_ = engine::sdl::SdlWindow::create("broody script", static_cast<int>(frame.width),
                                           static_cast<int>(frame.height), false);
  if (!window_) {
    error = "screenshot: no offscreen window could be made";
    return false;
  }
  renderer_ = std::make_unique<engine::sdl::SdlRenderer>(*window_, fonts_);
  // Dropped images reach the renderer too, though most frames do not draw.
  Director::getInstance()->setRenderer(renderer_.get(), Director::Drawing::ForCapturesOnly);
  return true;
}

bool ScriptDriver::screenshot(const Words& w, std::string& error) {
  if (w.size() != 2 || w[1].empty()) {
    error = "screenshot wants a PATH";
    return false;
  }
  if (!afterLaunch("screenshot", error)) return false;
  Director* d = Director::getInstance();
  if (!openRenderer(error)) return false;
  // The frame as the director draws it: the scene, the fade over it and the
  // notification node on top. Drawing here, not in a tick, moves no clock
  // and delivers no queued input.
  engine::Size canvas = d->getVisibleSize();
  renderer_->beginFrame(d->getLetterbox());
  engine::DrawContext root;
  root.renderer = renderer_.get();
  if (engine::Scene* running = d->getRunningScene()) running->visit(root);
  // Fade 0 skips the draw. Otherwise two triangles cover the canvas in black with the fade as
  // alpha, after the scene so that they dim it and before the notification so that it stays clear.
  if (uint8_t fade = d->getFadeAlpha()) {
    float cw = canvas.width, ch = canvas.height;
    renderer_->drawTriangles({{0, 0}, {cw, 0}, {0, ch}, {cw, 0}, {cw, ch}, {0, ch}},
                             {0, 0, 0, fade});
  }
  if (engine::Node* notification = d->getNotificationNode()) notification->visit(root);
  renderer_->endFrame();

  std::filesystem::path path(w[1]);
  std::error_code ec;
  // A failure to make the folder is not reported here, because capture() then cannot write the
  // file and the error comes from there.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  if (!renderer_->capture(w[1])) {
    error = "screenshot: cannot write " + w[1];
    return false;
  }
  print({{"screenshot", w[1]}});
  return true;
}
