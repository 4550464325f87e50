#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameTestBase.h"
#include "app/AppDelegate.h"
#include "bridge/HostChannel.h"
#include "engine/KeyCode.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "scenes/perfume/PerfumeLayer.h"
#include "services/Helper.h"
#include "services/LocalizedString.h"
#include "ui/ModalLayer.h"

// A host that counts the void calls it gets and reports a footer banner of
// a set height, so the screens keep a bottom blank.
class CountingHost : public HostChannel {
 public:
  explicit CountingHost(std::map<std::string, int>& counts) : counts_(counts) {}
  bool callVoid(const std::string& method, const std::string&, const Args&) override {
    ++counts_[method];
    return true;
  }
  std::optional<bool> callBool(const std::string&, const std::string&, const Args&) override {
    return std::nullopt;
  }
  std::optional<float> callFloat(const std::string& method, const std::string&,
                                 const Args&) override {
    if (method == "getFooterAdHeight") return kFooterPixels;
    return std::nullopt;
  }
  std::optional<std::string> callString(const std::string&, const std::string&,
                                        const Args&) override {
    return std::nullopt;
  }
  // On the 640 x 1136 frame a pixel is a canvas unit: the bottom blank is 100.
  static constexpr float kFooterPixels = 100;

 private:
  std::map<std::string, int>& counts_;
};

// The perfume screens on a 640 x 1136 canvas (base y 88, bottom blank 100),
// with a finished tutorial, perfumes 1 and 2 developed and perfume 1 set.
class PerfumeTestBase : public GameTestBase {
 protected:
  static constexpr float kB = 100;   // bottom blank
  static constexpr float kY = 88;    // base y
  static constexpr float kH = 1136;  // visible height

  void SetUp() override {
    GameTestBase::SetUp();
    d = engine::Director::getInstance();
    useAssets();
    loadSpriteSheets();
    d->setDesignResolutionSize(640, kH);
    app = std::make_unique<AppDelegate>(std::make_unique<CountingHost>(hostCalls));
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

  engine::Director* d = nullptr;
  std::map<std::string, int> hostCalls;
  std::unique_ptr<AppDelegate> app;
};
