#include "HeadlessRun.h"

#include <filesystem>
#include <iostream>

#include "EngineSetup.h"
#include "StartReport.h"
#include "TemporarySave.h"
#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "engine/ManualRuntime.h"
#include "engine/Sprite.h"
#include "engine/SystemRuntime.h"
#include "engine/sdl/HeadlessDrivers.h"
#include "scenes/field/FieldSimulation.h"
#include "scenes/field/GameLayer.h"
#include "scenes/field/SlotState.h"
#include "services/Helper.h"
#include "services/SaveKeys.h"

using engine::Director;

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kTapFrames = 3 * 60 * 60;  // three minutes of game time
constexpr int kClearFrames = 90 * 60;    // at most this long to empty the field
constexpr int kTapEvery = 4;

// The demo's view of the game: frames on the virtual clock, drawn only when
// a screenshot needs them, and what happened on the field.
class Demo {
 public:
  Demo(engine::ManualRuntime& clock, std::ostream& out, const std::string& dir)
      : clock_(clock), out_(out), dir_(dir) {
    Director* d = Director::getInstance();
    d->setRenderer(d->getRenderer(), Director::Drawing::ForCapturesOnly);
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      clock_.advance(kFrame);
      Director::getInstance()->tick(kFrame);
      ++frames_;
      noteEggs();
    }
  }

  // Draws the next frame into a PNG; false (with a message) when it failed.
  bool screenshot(const std::string& name) {
    Director* d = Director::getInstance();
    std::string path = dir_ + "/" + name;
    bool done = false, ok = false;
    d->captureScreen(path, [&](bool written, const std::string&) {
      done = true;
      ok = written;
    });
    for (int i = 0; i < 3 && !done; ++i) frames(1);
    if (!ok) {
      std::cerr << "broody: could not write " << path << std::endl;
      return false;
    }
    out_ << "headless: wrote " << path << std::endl;
    return true;
  }

  GameLayer* field() const { return GameLayer::running(*Director::getInstance()); }

  // Taps the first visitor that a tap moves on; false when the field is empty.
  bool tapSomeone() {
    GameLayer* layer = field();
    if (!layer) return true;
    bool occupied = false;
    for (int i = 0; i < GameLayer::kSlotCount; ++i) {
      engine::Sprite* shadow = layer->getSlot(i);
      if (!shadow->isVisible()) continue;
      occupied = true;
      if (!FieldSimulation::takesTap(layer->getSimulation().slot(i).state)) continue;
      engine::Vec2 at = shadow->getPosition();
      if (at.x <= 60 || at.x >= 580) continue;
      // A little above the feet, inside the visitor's hit rectangle.
      engine::Vec2 p(at.x, at.y + 30 * shadow->getScaleY());
      Director::getInstance()->queueTouchBegan(0, p);
      Director::getInstance()->queueTouchEnded(0, p);
      ++taps_;
      return true;
    }
    return occupied;
  }

  void summary() const {
    int broken = 0, children = 0;
    for (int m = 1; m <= Helper::getMaxCharaNum(); ++m) {
      broken += Helper::getKill(m);
      children += Helper::getHave(m);
    }
    out_ << "headless: " << frames_ << " frames (" << frames_ / 60 << " s of game time), " << taps_
         << " taps: " << broken << " visitors broken, " << eggs_ << " eggs, " << children
         << " children, " << Helper::addConma(Helper::getSavedCoin()) << " coins; screenshots in "
         << dir_ << std::endl;
  }

 private:
  // Counts the eggs as their slots turn into eggs, from the field's own
  // slots rather than the save.
  void noteEggs() {
    GameLayer* layer = field();
    if (!layer) return;
    for (int i = 0; i < GameLayer::kSlotCount; ++i) {
      SlotState state = layer->getSimulation().slot(i).state;
      if (state == SlotState::kEgg && last_[i] != SlotState::kEgg) ++eggs_;
      last_[i] = state;
    }
  }

  engine::ManualRuntime& clock_;
  std::ostream& out_;
  std::string dir_;
  int frames_ = 0;
  int taps_ = 0;
  int eggs_ = 0;
  SlotState last_[GameLayer::kSlotCount] = {};
};

}  // namespace

int HeadlessRun::run(std::unique_ptr<ScriptApp> app, const Options& options, std::ostream& out) {
  engine::sdl::HeadlessDrivers::use();
  std::error_code ec;
  std::filesystem::create_directories(options.outDir, ec);
  if (ec) {
    std::cerr << "broody: cannot make " << options.outDir << ": " << ec.message() << std::endl;
    return 1;
  }
  // A save of its own, never the player's: the tutorial done and the privacy
  // notice passed, so the demo goes straight to play.
  TemporarySave save;
  {
    auto store = engine::KeyValueStore::open(save.path());
    if (!store) {
      std::cerr << "broody: cannot make a temporary save" << std::endl;
      return 1;
    }
    store->setIntegerForKey(saved::kTutorial.name, Helper::kTutorialEnd);
    store->setBoolForKey(saved::kPassedGdprNotice.name, true);
    store->flush();
  }
  Options demoOptions = options;
  demoOptions.savePath = save.path();

  auto clock = std::make_unique<engine::ManualRuntime>(engine::SystemRuntime().now(), 2024);
  engine::ManualRuntime& time = *clock;
  Director::getInstance()->setRuntime(std::move(clock));
  EngineSetup setup(std::move(app), demoOptions);
  std::string error;
  if (!setup.start(static_cast<int>(options.frame.width), static_cast<int>(options.frame.height),
                   true, error)) {
    std::cerr << "broody: " << error << std::endl;
    return 1;
  }

  Demo demo(time, out, options.outDir);
  if (!demo.screenshot("title.png")) return 1;
  StartReport report;
  for (int i = 0; i < 600 && !demo.field(); ++i) demo.frames(1);
  report.afterFrame();
  if (!demo.field()) {
    std::cerr << "broody: the field never opened" << std::endl;
    return 1;
  }
  // A field built without its pictures has no slots to tap.
  for (int i = 0; i < GameLayer::kSlotCount; ++i) {
    if (demo.field()->getSlot(i)) continue;
    std::cerr << "broody: the field has no visitors: shadow.png or a monster's sheet could not "
                 "be read from the assets in "
              << options.assetsDir << std::endl;
    return 1;
  }
  demo.frames(120);
  if (!demo.screenshot("field-full.png")) return 1;
  for (int f = 0; f < kTapFrames; f += kTapEvery) {
    demo.tapSomeone();
    demo.frames(kTapEvery);
  }
  bool empty = false;
  for (int f = 0; f < kClearFrames && !empty; f += kTapEvery) {
    empty = !demo.tapSomeone();
    demo.frames(kTapEvery);
  }
  // The curtain comes down over an empty field in well under a second.
  demo.frames(60);
  if (!demo.screenshot(empty ? "field-empty.png" : "field-busy.png")) return 1;
  demo.summary();
  return 0;
}
