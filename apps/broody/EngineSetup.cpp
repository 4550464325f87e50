/*
 * Brings up the window, renderer, fonts, audio, file search and save around the one Director, then
 * launches the given app on top. start() works in a fixed order and returns false with a message
 * at the first step that fails; what was built by then is left to the destructor, which takes the
 * layers down by hand.
 */
#include "EngineSetup.h"

#include <cstdlib>

#include "SaveLocation.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "engine/sdl/SdlAudioEngine.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/sdl/TtfTextMetrics.h"

using engine::Director;

namespace {

// "ja_JP.UTF-8" -> "ja"; "C", "POSIX" and nothing -> "en".
std::string desktopLanguage() {
  // The first variable that is set and not empty decides, even when it names no language: LC_ALL=C
  // with LANG=ja_JP.UTF-8 gives "en", because 'C' is no lowercase letter and the code stays empty.
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (!v || !*v) continue;
    std::string code;
    for (const char* c = v; *c >= 'a' && *c <= 'z'; ++c) code += *c;
    if (Options::isLanguageCode(code)) return code;
    return "en";
  }
  return "en";
}

}  // namespace

EngineSetup::EngineSetup(std::unique_ptr<ScriptApp> app, const Options& options)
    : app_(std::move(app)), options_(options) {}

// Left to themselves the members would go in reverse order of declaration, the renderer first and
// the app last. lock_ is destroyed only after this body, so it outlives the store.
EngineSetup::~EngineSetup() {
  app_.reset();
  Director::resetInstance();
  renderer_.reset();
  window_.reset();
  temporarySave_.reset();
}

bool EngineSetup::start(int windowWidth, int windowHeight, bool headless, std::string& error) {
  window_ = engine::sdl::SdlWindow::create("Broody", windowWidth, windowHeight, !headless);
  if (!window_) {
    error = "cannot open a window";
    return false;
  }
  auto fonts = std::make_shared<engine::sdl::FontCache>();
  renderer_ = std::make_unique<engine::sdl::SdlRenderer>(*window_, fonts);

  Director* d = Director::getInstance();
  d->setFrameSize(options_.frame);
  engine::Application::setDeviceLanguage(
      options_.language.value_or(headless ? std::string("en") : desktopLanguage()));
  engine::Application::setTargetPlatform(options_.platform);
  std::vector<std::string> roots{options_.assetsDir};
  for (const std::string& root : app_->searchPaths()) roots.push_back(root);
  d->getFileUtils().setSearchPaths(roots);
  d->setTextMetrics(std::make_unique<engine::sdl::TtfTextMetrics>(fonts));
  d->setAudioEngine(std::make_unique<engine::sdl::SdlAudioEngine>(d->getFileUtils()));
  // The Director gets a plain pointer and renderer_ keeps the ownership, so the Director has to be
  // reset before the renderer.
  d->setRenderer(renderer_.get());

  std::string savePath = options_.savePath;
  if (savePath.empty() && headless) {
    temporarySave_.emplace();
    savePath = temporarySave_->path();
  } else if (savePath.empty()) {
    savePath = SaveLocation::userPath();
  }
  // The lock is taken before the store opens, so a second process turns back without touching the
  // file. Only HeldElsewhere stops the start; an empty path skips the lock.
  if (!savePath.empty() && lock_.take(savePath) == SaveLock::Result::HeldElsewhere) {
    error = "the game is already running with the save " + savePath +
            "; close it first (nothing was changed)";
    return false;
  }
  // A save that cannot be opened does not stop the game: it plays on with
  // its progress in memory, says so on screen and keeps trying the file.
  std::unique_ptr<engine::KeyValueStore> store =
      engine::KeyValueStore::openOrKeepInMemory(savePath);
  if (!store) {
    error = "no memory for the save " + savePath;
    return false;
  }
  d->setStore(std::move(store));
  return app_->launch(error);
}
