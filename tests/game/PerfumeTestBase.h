#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameTestBase.h"
#include "app/AppDelegate.h"
#include "engine/KeyCode.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/MenuItemSprite.h"
#include "engine/Scene.h"
#include "scenes/perfume/FoodListLayer.h"
#include "scenes/perfume/PerfumeLayer.h"
#include "services/Helper.h"
#include "services/LocalizedString.h"
#include "testing/RecordingHost.h"
#include "ui/ModalLayer.h"

// The perfume screens on a 640 x 1136 canvas (base y 88; the host reports a
// 100-pixel footer banner, so the bottom blank is 100), with a finished
// tutorial, perfumes 1 and 2 developed and perfume 1 set.
class PerfumeTestBase : public GameTestBase {
 protected:
  static constexpr float kB = 100;   // bottom blank
  static constexpr float kY = 88;    // base y
  static constexpr float kH = 1136;  // visible height

  // Cell i's picture and its button row on the lists, where the layout puts them.
  static engine::Vec2 picture(int cell) {
    return FoodListLayer::cellPosition(Helper::context(), cell);
  }
  static engine::Vec2 buttonRow(int cell) {
    return FoodListLayer::buttonRowPosition(Helper::context(), cell);
  }

  void SetUp() override {
    GameTestBase::SetUp();
    d = engine::Director::getInstance();
    useAssets();
    loadSpriteSheets();
    d->setDesignResolutionSize(640, kH);
    auto recording = std::make_unique<RecordingHost>();
    host = recording.get();
    host->answer("getFooterAdHeight", "100");
    app = std::make_unique<AppDelegate>(std::move(recording));
    Helper::saveTutorial(1500);
    Helper::saveFoodLevel(1, 1);
    Helper::saveFoodLevel(2, 1);
    Helper::saveFood(1);
  }
  void TearDown() override {
    app.reset();
    GameTestBase::TearDown();
  }

  void open(std::unique_ptr<engine::Scene> scene) {
    ASSERT_NE(scene, nullptr);
    d->runWithScene(std::move(scene));
    frame();
    while (d->isInTransition()) frame();
  }
  void frame(int n = 1) {
    for (int i = 0; i < n; ++i) d->tick(1.0f / 60);
  }
  // Runs a scene change to its end and lets a dialog pop in.
  void settle() {
    for (int i = 0; i < 120 && d->isInTransition(); ++i) frame();
    frame(12);
  }
  void tap(engine::Vec2 p) {
    d->queueTouchBegan(1, p);
    d->queueTouchEnded(1, p);
    frame();
  }
  void tapAndSettle(engine::Vec2 p) {
    tap(p);
    settle();
  }
  void pressBack() {
    d->queueKey(engine::KeyCode::Back, true);
    d->queueKey(engine::KeyCode::Back, false);
    frame();
  }

  engine::Node* running() const {
    engine::Scene* scene = d->getRunningScene();
    return scene && scene->getChildrenCount() ? scene->getChildren().front().get() : nullptr;
  }
  std::string sceneName() const {
    engine::Node* layer = running();
    return layer ? layer->getName() : "";
  }
  template <typename T>
  T* layer() const {
    return dynamic_cast<T*>(running());
  }
  PerfumeLayer* screen() const { return layer<PerfumeLayer>(); }

  static std::string text(const char* key) { return LocalizedString(key, ""); }

  // Every shown label below a node.
  static void collectLabels(engine::Node* node, std::vector<engine::Label*>& out) {
    if (!node->isVisible()) return;
    if (auto* label = dynamic_cast<engine::Label*>(node)) out.push_back(label);
    for (auto& child : node->getChildren()) collectLabels(child.get(), out);
  }
  std::vector<engine::Label*> labels() const {
    std::vector<engine::Label*> out;
    if (engine::Node* layer = running()) {
      for (auto& child : layer->getChildren())
        if (!dynamic_cast<ModalLayer*>(child.get())) collectLabels(child.get(), out);
    }
    return out;
  }
  // The shown label of the screen (dialogs aside) with this text, if one.
  engine::Label* label(const std::string& s) const {
    for (engine::Label* l : labels())
      if (l->getString() == s) return l;
    return nullptr;
  }
  // The shown label nearest to a point, within 1 unit.
  engine::Label* labelAt(engine::Vec2 at) const {
    for (engine::Label* l : labels())
      if (std::abs(l->getPositionX() - at.x) < 1 && std::abs(l->getPositionY() - at.y) < 1)
        return l;
    return nullptr;
  }

  ModalLayer* modal() const {
    auto* host = dynamic_cast<ModalHostLayer*>(running());
    return host ? host->getModal() : nullptr;
  }
  // The open dialog's type, -1 without one.
  int modalType() const { return modal() ? modal()->getType() : -1; }
  // The open dialog's message, or empty without one.
  std::string modalMessage() const {
    ModalLayer* m = modal();
    if (!m) return "";
    for (auto& c : m->getPanel()->getChildren())
      if (auto* l = dynamic_cast<engine::Label*>(c.get()); l && l->getPositionY() == 210)
        return l->getString();
    return "";
  }
  std::string modalTitle() const {
    ModalLayer* m = modal();
    if (!m) return "";
    for (auto& c : m->getPanel()->getChildren())
      if (auto* l = dynamic_cast<engine::Label*>(c.get()); l && l->getPositionY() == 376)
        return l->getString();
    return "";
  }
  // Presses the open dialog's button i and lets its answer take effect.
  void answerModal(size_t i) {
    pressModal(i);
    frame(12);
  }
  // Presses the open dialog's button i; it is read in the same frame.
  void pressModal(size_t i) {
    ModalLayer* m = modal();
    ASSERT_NE(m, nullptr);
    std::vector<engine::Node*> items;
    for (auto& c : m->getPanel()->getChildren())
      if (auto* menu = dynamic_cast<engine::Menu*>(c.get()))
        for (auto& item : menu->getChildren()) items.push_back(item.get());
    ASSERT_LT(i, items.size());
    engine::Node* item = items[i];
    tap(item->convertToWorldSpace(
        {item->getContentSize().width / 2, item->getContentSize().height / 2}));
  }

  int buttonSounds() const {
    int n = 0;
    for (auto& c : audio->calls()) n += c.op == "play" && c.path == "ogg/button.ogg";
    return n;
  }
  bool played(const std::string& effect) const {
    for (auto& c : audio->calls())
      if (c.op == "play" && c.path == "ogg/" + effect + ".ogg") return true;
    return false;
  }

  // The host calls of a method since the last forgetHostCalls.
  int hostCalls(const std::string& method) {
    for (RecordingHost::Call& c : host->takeCalls()) calls.push_back(std::move(c));
    int n = 0;
    for (const RecordingHost::Call& c : calls) n += c.method == method;
    return n;
  }
  // The analytics events logged since the last forgetHostCalls.
  std::vector<std::string> events() {
    hostCalls("");
    std::vector<std::string> out;
    for (const RecordingHost::Call& c : calls)
      if (c.method == "logEventCustom" && !c.args.empty())
        out.push_back(std::get<std::string>(c.args[0]));
    return out;
  }
  void forgetHostCalls() {
    host->takeCalls();
    calls.clear();
  }

  engine::Director* d = nullptr;
  RecordingHost* host = nullptr;
  std::vector<RecordingHost::Call> calls;
  std::unique_ptr<AppDelegate> app;
};
