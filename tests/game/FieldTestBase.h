#pragma once

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GameTestBase.h"
#include "app/AppDelegate.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "scenes/field/CharaSprite.h"
#include "scenes/field/FieldSimulation.h"
#include "scenes/field/FieldSlot.h"
#include "scenes/field/GameLayer.h"
#include "services/Helper.h"
#include "testing/RecordingHost.h"
#include "ui/InterstitialLayer.h"
#include "ui/ModalLayer.h"

// The field on a 640 x 1136 canvas, with the sheets loaded, the clock in UTC
// at `kNoon` and the recording host. A finished tutorial unless a
// test says otherwise.
class FieldTestBase : public GameTestBase {
 protected:
  // 2023-11-14 12:00:00 UTC: noon.
  static constexpr int64_t kMidnight = 1700000000 - 1700000000 % 86400;
  static constexpr int64_t kNoon = kMidnight + 12 * 3600;

  void SetUp() override {
    GameTestBase::SetUp();
    setenv("TZ", "UTC", 1);
    tzset();
    d = engine::Director::getInstance();
    useAssets();
    d->setDesignResolutionSize(640, 1136);
    loadSpriteSheets();
    auto h = std::make_unique<RecordingHost>();
    host = h.get();
    app = std::make_unique<AppDelegate>(std::move(h));
    runtime->setNow(kNoon);
    Helper::saveTutorial(1500);
    Helper::saveFoodLevel(1, 1);
    Helper::saveFoodLevel(2, 1);
    Helper::saveFood(1);
    // No visitor is due unless a test says so.
    Helper::saveLastTimeInfo(kNoon);
  }
  void TearDown() override {
    app.reset();
    GameTestBase::TearDown();
  }

  // Builds the field as the running scene; no frame has run yet.
  GameLayer* build() {
    bool replacing = d->getRunningScene() != nullptr;
    d->runWithScene(GameLayer::sceneWithInt(Helper::context(), Helper::getBackground()));
    // A running scene is replaced at the next frame: run it with no time.
    if (replacing) d->tick(0);
    return field();
  }
  GameLayer* field() const {
    for (auto& c : d->getRunningScene()->getChildren())
      if (auto* g = dynamic_cast<GameLayer*>(c.get())) return g;
    return nullptr;
  }
  // Frames of 1/60 s; the wall clock moves with them.
  void frame(int n = 1) {
    for (int i = 0; i < n; ++i) {
      runtime->advance(1.0 / 60);
      d->tick(1.0f / 60);
    }
  }
  void tap(engine::Vec2 p) {
    d->queueTouchBegan(1, p);
    d->queueTouchEnded(1, p);
    frame();
  }
  // Saves a visitor into slot i before the field is built.
  static void saveSlot(int i, int chara, int status, int size = 1) {
    Helper::saveTypeInfo(i, chara);
    Helper::saveStatusInfo(i, status);
    Helper::saveBigInfo(i, size);
  }
  // Empties every saved slot.
  static void clearSlots() {
    for (int i = 0; i < GameLayer::kSlotCount; ++i) Helper::saveStatusInfo(i, 0);
  }
  CharaSprite* chara(int i) const {
    return static_cast<CharaSprite*>(field()->getSlot(i)->getChildByTag(1));
  }
  FieldSlot& slot(int i) const { return field()->getSimulation().slot(i); }
  // Puts slot i's visitor at (x, y), standing there.
  void put(int i, float x, float y) const {
    FieldSlot& s = slot(i);
    s.x = s.destX = x;
    s.y = s.destY = y;
  }
  int visibleSlots() const {
    int n = 0;
    for (int i = 0; i < GameLayer::kSlotCount; ++i) n += field()->getSlot(i)->isVisible() ? 1 : 0;
    return n;
  }
  static engine::Node* find(engine::Node* root, const std::string& name) {
    if (root->getName() == name) return root;
    for (auto& c : root->getChildren())
      if (engine::Node* hit = find(c.get(), name)) return hit;
    return nullptr;
  }
  engine::Node* named(const std::string& name) const { return find(field(), name); }
  // The canvas point at the centre of a node.
  static engine::Vec2 centre(const engine::Node* node) {
    return node->convertToWorldSpace(
        {node->getContentSize().width / 2, node->getContentSize().height / 2});
  }
  // Waits for the open dialog to take presses, then presses its button i
  // and lets it pop out.
  void closeModal(size_t i = 0) {
    ModalLayer* modal = field()->getModal();
    ASSERT_NE(modal, nullptr);
    while (!modal->isEnabled()) frame();
    std::vector<engine::Node*> items;
    for (auto& c : modal->getPanel()->getChildren())
      if (auto* menu = dynamic_cast<engine::Menu*>(c.get()))
        for (auto& item : menu->getChildren()) items.push_back(item.get());
    ASSERT_LT(i, items.size());
    tap(centre(items[i]));
    frame(11);
  }
  // The message of the open dialog, or "" when none is open.
  std::string modalMessage() const {
    ModalLayer* modal = field()->getModal();
    if (!modal) return "";
    std::string message;
    for (auto& c : modal->getPanel()->getChildren())
      if (auto* label = dynamic_cast<engine::Label*>(c.get()))
        if (label->getDimensions().width == 472) message = label->getString();
    return message;
  }
  // Taps whatever can be tapped on the field until it is empty or a dialog
  // opens. Answers whether the field is empty.
  bool clearField(int maxFrames = 6000) {
    for (int f = 0; f < maxFrames; ++f) {
      if (visibleSlots() == 0) return true;
      if (field()->getModal()) return false;
      int i = tappableSlot();
      if (i < 0) {
        frame();
        continue;
      }
      engine::Sprite* s = field()->getSlot(i);
      tap({s->getPositionX(), s->getPositionY() + 4});
    }
    return visibleSlots() == 0;
  }
  // The lowest visible slot inside the field, whatever its state, when it
  // waits for a tap: no lower slot can take a tap on it. -1 when there is none.
  int tappableSlot() const {
    for (int i = 0; i < GameLayer::kSlotCount; ++i) {
      engine::Sprite* s = field()->getSlot(i);
      if (!s->isVisible() || s->getPositionX() <= 62 || s->getPositionX() >= 578) continue;
      int status = chara(i)->getStatus();
      bool waits =
          status == 1 || status == 2 || status == 4 || status == 5 || status == 6 || status == 8;
      return waits ? i : -1;
    }
    return -1;
  }

  // How often the host was asked for `method` since the test began.
  int hostCalls(const std::string& method) {
    drainHost();
    int n = 0;
    for (const auto& c : hostLog) n += c.method == method;
    return n;
  }
  // The text argument of the last call of `method`.
  std::string hostText(const std::string& method) {
    drainHost();
    std::string text;
    for (const auto& c : hostLog)
      if (c.method == method && !c.args.empty())
        if (const auto* s = std::get_if<std::string>(&c.args[0])) text = *s;
    return text;
  }
  void forgetHostCalls() {
    drainHost();
    hostLog.clear();
  }
  void drainHost() {
    for (auto& c : host->takeCalls()) hostLog.push_back(std::move(c));
  }

  int plays(const std::string& sound) const {
    int n = 0;
    for (const auto& c : audio->calls()) n += c.op == "play" && c.path == "ogg/" + sound + ".ogg";
    return n;
  }

  engine::Director* d = nullptr;
  RecordingHost* host = nullptr;
  std::vector<RecordingHost::Call> hostLog;
  std::unique_ptr<AppDelegate> app;
};
