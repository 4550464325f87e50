#include "scenes/menu/MenuLayer.h"

#include <algorithm>

#include "bridge/AdControl.h"
#include "bridge/AppPlatform.h"
#include "engine/Director.h"
#include "engine/KeyboardListener.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/Sprite.h"
#include "scenes/field/GameLayer.h"
#include "scenes/menu/ScrollLayer.h"
#include "services/Helper.h"
#include "services/LocalizedString.h"
#include "ui/InterstitialLayer.h"

namespace {
constexpr engine::Color4B kPage = {255, 255, 204, 255};
constexpr engine::Color4B kBar = {181, 134, 99, 255};
constexpr engine::Color4B kEdge = {57, 32, 16, 255};
constexpr engine::Color4B kTrack = {204, 204, 204, 255};
constexpr engine::Color4B kTrackShade = {100, 100, 100, 255};
constexpr engine::Color4B kKnob = {228, 175, 97, 255};
constexpr engine::Color4B kKnobShade = {251, 102, 62, 255};
constexpr engine::Color3B kBlack = {0, 0, 0};
constexpr engine::Color3B kPressedTint = {100, 100, 100};
constexpr float kFade = 0.3f;
// The privacy settings window is found by this name.
const char* const kPrivacyWindow = "modal_base";

std::string text(const char* key) {
  return LocalizedString(key, "");
}

engine::LayerColor* putColor(engine::Node* parent, engine::Color4B color, float w, float h,
                             engine::Vec2 at, int z) {
  auto layer = engine::LayerColor::create(color, w, h);
  layer->setPosition(at);
  return parent->addChild(std::move(layer), z);
}

engine::Label* putLabel(engine::Node* parent, const std::string& str, float size,
                        engine::Vec2 anchor, engine::Vec2 at, int z) {
  auto label = Helper::makeLabel(str, size, kBlack, engine::TextHAlignment::Center, 0);
  label->setAnchorPoint(anchor);
  label->setPosition(at);
  return parent->addChild(std::move(label), z);
}
}  // namespace

std::unique_ptr<engine::Scene> MenuLayer::sceneWithInt(int mode, float offset) {
  auto layer = createWithInt(mode, offset);
  if (!layer) return nullptr;
  auto scene = engine::Scene::create();
  scene->addChild(std::move(layer));
  return scene;
}

std::unique_ptr<MenuLayer> MenuLayer::createScene() {
  return std::make_unique<MenuLayer>();
}

std::unique_ptr<MenuLayer> MenuLayer::createWithInt(int mode, float offset) {
  auto layer = createScene();
  if (!layer->initWithInt(mode, offset)) return nullptr;
  return layer;
}

MenuLayer* MenuLayer::initWithInt(int mode, float offset) {
  setName("MenuLayer");
  setResumeDialogTag(kResumeTag);
  mode_ = mode;
  resetIdle();
  leaving_ = false;
  Helper::playBGM();

  engine::Size visible = engine::Director::getInstance()->getVisibleSize();
  float w = visible.width, h = visible.height, footer = Helper::getRealFooterH();
  putColor(this, kPage, w, h, {0, 0}, 0);
  buildHeader(w, h);
  buildFooter(w, footer);

  if (auto list = ScrollLayer::createWithInt(mode)) {
    list_ = addChild(std::move(list), 1);
    if (offset > 0) list_->scrollTo(list_->getPositionY() + offset);
  }
  buildScrollBar(w, h, footer);

  scheduleUpdate();
  if (mode == 1) {
    apps_ = Helper::getIconInfos();
    schedule([this](float dt) { checkApp(dt); }, "checkApp", 1.0f);
  }
  auto keys = engine::KeyboardListener::create();
  keys->onKeyReleased = [this](engine::KeyCode key) { onKeyReleased(key); };
  addEventListener(std::move(keys));
  AdControl::showFooterAd();
  AdControl::hideRectangleAd();
  AdControl::hideBigBannerAd();
  return this;
}

void MenuLayer::buildHeader(float w, float h) {
  float head = Helper::getHeaderH();
  engine::LayerColor* header = putColor(this, kBar, w, head, {0, h - head}, 10);
  putColor(header, kEdge, w, 4, {0, 0}, 0);

  if (auto box = engine::Sprite::create("bar_frame_1_2.png")) {
    box->setAnchorPoint({1, 0});
    box->setPosition(w - 3, 7);
    engine::Sprite* coins = header->addChild(std::move(box), 1);
    engine::Size size = coins->getContentSize();
    if (auto icon = engine::Sprite::create("coin_icon.png")) {
      icon->setAnchorPoint({0, 0.5f});
      icon->setPosition(10, size.height / 2);
      coins->addChild(std::move(icon), 1);
    }
    coinLabel_ = putLabel(coins, Helper::addConma(Helper::getSavedCoin()), 30, {1, 0.5f},
                          {size.width - 10, size.height / 2}, 1);
  }
  if (auto box = engine::Sprite::create("bar_frame_1_2.png")) {
    box->setAnchorPoint({0, 0});
    box->setPosition(3, 7);
    engine::Sprite* title = header->addChild(std::move(box), 1);
    engine::Size size = title->getContentSize();
    if (mode_ == 2) {
      putLabel(title, text("setting_sign"), 30, {0.5f, 0.5f}, {size.width * 0.3f, size.height / 2},
               1);
      putLabel(title, "ver " + Helper::getCurrentVersion(), 24, {1, 0}, {size.width - 10, 10}, 1);
    } else {
      putLabel(title, text("CoinPresentShort"), 30, {0.5f, 0.5f}, {size.width / 2, size.height / 2},
               1);
    }
  }
}

void MenuLayer::buildFooter(float w, float footer) {
  engine::LayerColor* bar = putColor(this, kBar, w, footer, {0, 0}, 10);
  putColor(bar, kEdge, w, 4, {0, footer - 4}, 0);

  struct Button {
    int tag;
    const char* caption;
    float x;
    void (MenuLayer::*handler)(engine::Node*);
  };
  std::vector<Button> buttons;
  if (mode_ == 2)
    buttons = {{1, "Back", w / 4, &MenuLayer::backCallback},
               {2, "support_page", 3 * w / 4, &MenuLayer::supportCallback}};
  else
    buttons = {{1, "Back", w / 2, &MenuLayer::backCallback}};
  float y = footer - 80;
  auto menu = engine::Menu::create();
  menu->setPosition(0, 0);
  for (const Button& b : buttons) {
    auto normal = engine::Sprite::create("button_1_2.png");
    auto pressed = engine::Sprite::create("button_1_2.png");
    if (!normal || !pressed) continue;
    pressed->setColor(kPressedTint);
    auto item = engine::MenuItemSprite::create(
        std::move(normal), std::move(pressed),
        [this, handler = b.handler](engine::Node* s) { (this->*handler)(s); });
    if (!item) continue;
    item->setTag(b.tag);
    item->setPosition(b.x, y);
    menu->addChild(std::move(item));
    putLabel(this, text(b.caption), 36, {0.5f, 0.5f}, {b.x, y}, 12);
  }
  addChild(std::move(menu), 11);
}

void MenuLayer::buildScrollBar(float w, float h, float footer) {
  float gap = Helper::getScrollbarUpSpan(), knob = Helper::getScrollKnobH();
  float head = Helper::getHeaderH();
  float track = h - head - footer - 2 * gap;
  float knobY = h - head - gap - knob;
  track_ = putColor(this, kTrack, 14, track, {w - 24, footer + gap}, 10);
  trackShade_ = putColor(this, kTrackShade, 24, track, {w - 29, footer + gap}, 11);
  knob_ = putColor(this, kKnob, 20, knob, {w - 27, knobY}, 11);
  knobShade_ = putColor(this, kKnobShade, 30, knob, {w - 32, knobY}, 12);
  trackShade_->setVisible(false);
  knobShade_->setVisible(false);
  if (!list_ || !list_->isScrollable()) {
    track_->setVisible(false);
    knob_->setVisible(false);
  }
}

void MenuLayer::update(float dt) {
  if (getChildByName(kPrivacyWindow)) {
    resetIdle();
    return;
  }
  if (!updateIdle(dt) || !list_) return;

  if (list_->isScrollable()) {
    float trackY = track_->getPositionY();
    float room = track_->getContentSize().height - knob_->getContentSize().height;
    float y = trackY + list_->getScrollRatio() * room;
    if (y != knob_->getPositionY()) resetIdle();
    knob_->setPositionY(y);
    knobShade_->setPositionY(y);
    // The shades light the bar while a finger drives it.
    bool dragging = list_->isBarDragging();
    trackShade_->setVisible(dragging);
    knobShade_->setVisible(dragging);
  }

  int selected = list_->getSelectedIndex();
  if (selected >= 0) {
    resetIdle();
    Helper::playButton();
    list_->setSelectedIndex(-1);
    if (mode_ == 1) actOnApp(selected);
  }
}

void MenuLayer::actOnApp(int index) {
  if (index >= static_cast<int>(apps_.size())) return;
  const auto& app = apps_[static_cast<size_t>(index)];
  if (app.size() < 4) return;
  if (!AppPlatform::isAlreadyInstalled(app[2])) {
    AppPlatform::toStore(app[2]);
    return;
  }
  if (!Helper::isPlayed(app[3])) {
    Helper::addCoin(Helper::getPlayBonusCoin());
    Helper::setPlayed(app[3]);
    Helper::playCoin();
    refreshCoins();
    showRowState(index, true, true);
  }
  AppPlatform::toApp(app[2]);
}

void MenuLayer::showRowState(int index, bool installed, bool played) {
  const auto& cards = list_->getCards();
  if (index >= static_cast<int>(cards.size())) return;
  engine::Node* card = cards[static_cast<size_t>(index)];
  bool shown[] = {!installed, installed && !played, installed && played, !played};
  for (int tag = 1; tag <= 4; ++tag)
    if (engine::Node* child = card->getChildByTag(tag)) child->setVisible(shown[tag - 1]);
}

void MenuLayer::checkApp(float) {
  if (!list_) return;
  for (size_t i = 0; i < apps_.size(); ++i) {
    const auto& app = apps_[i];
    if (app.size() < 4) continue;
    showRowState(static_cast<int>(i), AppPlatform::isAlreadyInstalled(app[2]),
                 Helper::isPlayed(app[3]));
  }
  refreshCoins();
}

void MenuLayer::refreshCoins() {
  if (coinLabel_) coinLabel_->setString(Helper::addConma(Helper::getSavedCoin()));
}

void MenuLayer::backCallback(engine::Node*) {
  if (leaving_ || (mode_ != 1 && mode_ != 2)) return;
  leaving_ = true;
  resetIdle();
  Helper::playButton();
  if (Helper::getTutorial() >= Helper::kTutorialEnd && Helper::canShowInterstitialAdByTime())
    AdControl::showInterstitialAd();
  if (mode_ == 1) unschedule("checkApp");
  engine::Director::getInstance()->replaceScene(GameLayer::sceneWithInt(Helper::getBackground()),
                                                kFade);
}

void MenuLayer::supportCallback(engine::Node*) {
  resetIdle();
  Helper::playButton();
  AppPlatform::toHomepage();
}

void MenuLayer::onKeyReleased(engine::KeyCode key) {
  if (key != engine::KeyCode::Back) return;
  if (engine::Node* window = getChildByName(kPrivacyWindow)) {
    window->removeAllChildren();
    window->removeFromParent();
    return;
  }
  if (isResumeDialogShown()) return;
  backCallback(nullptr);
}
