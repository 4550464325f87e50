#include "scenes/perfume/PerfumeLayer.h"

#include <cstdio>

#include "bridge/AdControl.h"
#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/KeyboardListener.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/RepeatForever.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TouchListener.h"
#include "scenes/field/GameLayer.h"
#include "services/Helper.h"
#include "services/LocalizedString.h"
#include "ui/ModalLayer.h"

namespace {
constexpr engine::Color3B kPressedTint = {100, 100, 100};
constexpr int kMonsterFrames = 12;
constexpr float kMonsterFrameSeconds = 0.07f;
}  // namespace

void PerfumeLayer::beginScreen(const char* name, const char* signKey) {
  beginScene(name);
  putHeader(signKey, true);
}

void PerfumeLayer::beginScene(const char* name) {
  setName(name);
  resetIdle();
  Helper::playBGM();
  tutorial_ = Helper::getTutorial();
  Helper::putBackdrop(this, Helper::getTimeAndTimeType().timeType);
}

void PerfumeLayer::putHeader(const char* signKey, bool withCoins) {
  engine::Size visible = engine::Director::getInstance()->getVisibleSize();
  float w = visible.width, h = visible.height;
  engine::Sprite* coins =
      withCoins ? putSprite("coin_frame.png", {0, 0}, {4, h - 80}, 500) : nullptr;
  if (coins) {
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

void PerfumeLayer::finishScreen(bool showBigBanner) {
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
  if (showBigBanner)
    AdControl::showBigBannerAd();
  else
    AdControl::hideBigBannerAd();
}

void PerfumeLayer::putBackAndPager(int page, int pageCount, std::function<void(engine::Node*)> pre,
                                   std::function<void(engine::Node*)> next) {
  float b = Helper::getDownBlank();
  float w = engine::Director::getInstance()->getVisibleSize().width;
  putButton(
      "menu_1_3_button.png", 0, [this](engine::Node* s) { goBack(s); }, {108, b + 60}, 10);
  putLabel(LocalizedString("Back", ""), 36, engine::Color3B::black(), {0.5f, 1}, {108, b + 80}, 11);
  putSprite("menu_2_3_button.png", {0.5f, 0.5f}, {428, b + 60}, 10);
  if (page > 1) {
    putButton("arrow_button.png", page - 1, std::move(pre), {328, b + 60}, 11);
    putLabel(LocalizedString("prev", ""), 28, engine::Color3B::black(), {0, 1}, {234, b + 46}, 12);
  }
  if (page < pageCount) {
    engine::MenuItemSprite* item =
        putButton("arrow_button.png", page + 1, std::move(next), {530, b + 60}, 11);
    if (item) {
      for (engine::Node* image : {item->getNormalImage(), item->getSelectedImage()})
        static_cast<engine::Sprite*>(image)->setFlippedX(true);
    }
    putLabel(LocalizedString("next", ""), 28, engine::Color3B::black(), {1, 1}, {w - 20, b + 46},
             12);
  }
  char pager[32];
  std::snprintf(pager, sizeof pager, "%d / %d", page, pageCount);
  putLabel(pager, 32, engine::Color3B::black(), {0.5f, 1}, {428, b + 82}, 12);
}

std::unique_ptr<engine::Sprite> PerfumeLayer::walkingMonster(int chara) {
  engine::SpriteFrameCache& cache = engine::Director::getInstance()->getSpriteFrameCache();
  auto sprite = engine::Sprite::createWithSpriteFrameName(formatInt("chara%d_0.png", chara));
  if (!sprite) return nullptr;
  auto animation = engine::Animation::create();
  for (int i = 0; i < kMonsterFrames; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "chara%d_%d.png", chara, i);
    if (auto frame = cache.getSpriteFrameByName(name)) animation->addSpriteFrame(frame);
  }
  animation->setDelayPerUnit(kMonsterFrameSeconds);
  sprite->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
  return sprite;
}

void PerfumeLayer::putMonsterCell(int chara, engine::Vec2 at,
                                  std::function<void(engine::Node*)> pressed,
                                  engine::Color3B numberColor) {
  float x = at.x, y = at.y;
  if (Helper::getKill(chara) > 0) {
    putButton("chara_frame.png", chara, std::move(pressed), at, 10);
    if (auto monster = walkingMonster(chara)) {
      monster->setPosition(x, y + 22);
      addChild(std::move(monster), 11);
    }
  } else {
    putSprite("chara_frame.png", {0.5f, 0.5f}, at, 10);
    putSprite("hatena_l.png", {0.5f, 0.5f}, {x, y + 22}, 11);
  }
  putLabel(formatInt("No.%03d", chara), 26, numberColor, {0.5f, 1}, {x, y + 150}, 12);
  putLabel(LocalizedString("You_have", ""), 26, engine::Color3B::black(), {0.5f, 1}, {x, y - 86},
           12);
  putLabel(formatInt("%d", Helper::getHave(chara)), 26, engine::Color3B::white(), {0.5f, 1},
           {x, y - 118}, 12);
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
