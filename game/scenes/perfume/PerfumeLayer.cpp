#include "scenes/perfume/PerfumeLayer.h"

#include <cstdio>

#include "bridge/AdControl.h"
#include "engine/Director.h"
#include "engine/KeyboardListener.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TouchListener.h"
#include "scenes/field/GameLayer.h"
#include "services/Helper.h"
#include "services/LocalizedString.h"
#include "ui/ModalLayer.h"

namespace {
constexpr engine::Color3B kPressedTint = {100, 100, 100};
}  // namespace

void PerfumeLayer::beginScreen(const char* name, const char* signKey) {
  setName(name);
  resetIdle();
  Helper::playBGM();
  tutorial_ = Helper::getTutorial();

  Helper::putBackdrop(this, Helper::getTimeAndTimeType().timeType);

  engine::Size visible = engine::Director::getInstance()->getVisibleSize();
  float w = visible.width, h = visible.height;
  if (engine::Sprite* coins = putSprite("coin_frame.png", {0, 0}, {4, h - 80}, 500)) {
    engine::Size frame = coins->getContentSize();
    auto count = Helper::makeLabel(Helper::addConma(Helper::getSavedCoin()), 36,
                                   engine::Color3B::black(), engine::TextHAlignment::Center, 0);
    count->setPosition(frame.width * 0.5f + 20, frame.height * 0.5f);
    coins->addChild(std::move(count), 1);
  }
  putSprite("board.png", {1, 0}, {w - 4, h - 80}, 500);
  putLabel(LocalizedString(signKey, ""), 36, engine::Color3B::white(), {0.5f, 1}, {w - 148, h - 20},
           501);
}

void PerfumeLayer::finishScreen() {
  auto keys = engine::KeyboardListener::create();
  keys->onKeyPressed = [this](engine::KeyCode) { resetIdle(); };
  keys->onKeyReleased = [this](engine::KeyCode key) { onKeyReleased(key); };
  addEventListener(std::move(keys));
  // Any touch counts as input; the buttons above take theirs first.
  auto touches = engine::TouchListener::create();
  touches->setSwallowTouches(false);
  touches->onTouchBegan = [this](engine::Touch*) {
    resetIdle();
    return false;
  };
  addEventListener(std::move(touches));

  scheduleUpdate();
  AdControl::showFooterAd();
  AdControl::hideRectangleAd();
  AdControl::hideBigBannerAd();
}

void PerfumeLayer::putArrow() {
  arrow_ = putSprite("arrow.png", {0.5f, 0.5f}, {70, 300}, 502);
  if (arrow_) arrow_->setVisible(false);
  arrowCounter_ = -1;
}

void PerfumeLayer::pointArrow(engine::Vec2 at) {
  if (!arrow_) return;
  arrow_->setPosition(at);
  arrow_->setVisible(true);
  arrowCounter_ = 0;
  schedule([this](float dt) { moveArrow(dt); }, "moveArrow");
}

void PerfumeLayer::moveArrow(float) {
  if (arrowCounter_ < 0 || !arrow_) return;
  arrowCounter_ = arrowCounter_ < kArrowPeriod ? arrowCounter_ + 1 : 1;
  float step = kArrowPeriod / 2 >= arrowCounter_ ? 2.0f : -2.0f;
  arrow_->setPositionY(arrow_->getPositionY() + step);
}

void PerfumeLayer::toTutorial() {
  if (getModal()) return;
  if (const char* key = hintKey())
    addModal(kHintType, "", LocalizedString(key, ""), {LocalizedString("OK", "")});
}

void PerfumeLayer::saveTutorialStep(int step) {
  Helper::saveTutorial(step);
  tutorial_ = step;
}

void PerfumeLayer::onKeyReleased(engine::KeyCode key) {
  resetIdle();
  if (key != engine::KeyCode::Back) return;
  if (getModal() || isResumeDialogShown()) return;
  goBack(nullptr);
}

void PerfumeLayer::update(float dt) {
  if (!updateIdle(dt)) return;
  if (getModal()) {
    if (checkModalChoice()) resetIdle();
    return;
  }
  updateWithoutDialog();
}

void PerfumeLayer::offerInterstitial() const {
  if (isTutorialOver() && Helper::canShowInterstitialAdByTime()) AdControl::showInterstitialAd();
}

void PerfumeLayer::goToField() const {
  replaceBy(GameLayer::sceneWithInt(Helper::getBackground()));
}

std::unique_ptr<engine::Scene> PerfumeLayer::sceneHolding(std::unique_ptr<PerfumeLayer> layer) {
  if (!layer) return nullptr;
  auto scene = engine::Scene::create();
  scene->addChild(std::move(layer));
  return scene;
}

void PerfumeLayer::replaceBy(std::unique_ptr<engine::Scene> scene) {
  if (scene) engine::Director::getInstance()->replaceScene(std::move(scene), kFade);
}

engine::Label* PerfumeLayer::putLabel(const std::string& text, float size, engine::Color3B color,
                                      engine::Vec2 anchor, engine::Vec2 at, int z, float width) {
  auto label = Helper::makeLabel(text, size, color, engine::TextHAlignment::Center, width);
  label->setAnchorPoint(anchor);
  label->setPosition(at);
  return addChild(std::move(label), z);
}

engine::Sprite* PerfumeLayer::putSprite(const std::string& image, engine::Vec2 anchor,
                                        engine::Vec2 at, int z) {
  auto sprite = engine::Sprite::create(image);
  if (!sprite) return nullptr;
  sprite->setAnchorPoint(anchor);
  sprite->setPosition(at);
  return addChild(std::move(sprite), z);
}

std::string PerfumeLayer::formatInt(const char* format, int value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::unique_ptr<engine::MenuItemSprite> PerfumeLayer::makeButton(
    const std::string& image, int tag, std::function<void(engine::Node*)> pressed) {
  auto normal = engine::Sprite::create(image);
  auto tinted = engine::Sprite::create(image);
  if (!normal || !tinted) return nullptr;
  tinted->setColor(kPressedTint);
  auto item =
      engine::MenuItemSprite::create(std::move(normal), std::move(tinted), std::move(pressed));
  if (item) item->setTag(tag);
  return item;
}

engine::MenuItemSprite* PerfumeLayer::putButton(const std::string& image, int tag,
                                                std::function<void(engine::Node*)> pressed,
                                                engine::Vec2 at, int z) {
  auto item = makeButton(image, tag, std::move(pressed));
  if (!item) return nullptr;
  auto menu = engine::Menu::create();
  menu->setPosition(at);
  engine::MenuItemSprite* raw = menu->addChild(std::move(item));
  raw->setPosition(0, 0);
  addChild(std::move(menu), z);
  return raw;
}
