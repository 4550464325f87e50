// Building the field: sky, ground, curtain and clock, the hanging perfume,
// the menus and the coin counter, the tutorial arrow, the fifteen slots
// restored from the save, the movie offer and the new-app notice; and the
// touches.
#include "scenes/field/GameLayer.h"

#include <string>
#include <utility>

#include "bridge/AdControl.h"
#include "bridge/AppPlatform.h"
#include "engine/AccelerationListener.h"
#include "engine/Director.h"
#include "engine/KeyboardListener.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/Sprite.h"
#include "services/Helper.h"
#include "services/TutorialStep.h"
#include "ui/CoinCounter.h"
#include "ui/InputRouting.h"
#include "ui/Palette.h"
#include "ui/Text.h"
#include "ui/TintedButton.h"

namespace {

using ui::text;

std::unique_ptr<engine::Label> makeText(const std::string& s, float size, engine::Color3B color) {
  return Helper::makeLabel(s, size, color, engine::TextHAlignment::Center, 0);
}

// A hidden red badge with a white count, at (x, y) on its item.
engine::Sprite* addBadge(engine::Node* item, float x, float y, engine::Label** label) {
  auto badge = engine::Sprite::create("notice_icon.png");
  if (!badge) return nullptr;
  badge->setPosition(x, y);
  badge->setVisible(false);
  auto count = makeText("1", 24, Palette::kWhite);
  engine::Size size = badge->getContentSize();
  count->setPosition(size.width / 2, size.height / 2);
  engine::Label* countLabel = badge->addChild(std::move(count), 1);
  if (label) *label = countLabel;
  return item->addChild(std::move(badge), 2);
}

}  // namespace

std::unique_ptr<engine::Scene> GameLayer::sceneWithInt(int background) {
  auto scene = engine::Scene::create();
  auto layer = createWithInt(background);
  if (!layer) return nullptr;
  scene->addChild(std::move(layer));
  return scene;
}

std::unique_ptr<GameLayer> GameLayer::createScene() {
  return std::make_unique<GameLayer>();
}

std::unique_ptr<GameLayer> GameLayer::createWithInt(int background) {
  auto layer = createScene();
  if (!layer || !layer->initWithInt(background)) return nullptr;
  return layer;
}

GameLayer* GameLayer::initWithInt(int) {
  setName("GameLayer");
  resetIdle();
  Helper::playBGM();
  engine::Director* director = engine::Director::getInstance();
  bottomBlank_ = Helper::getDownBlank();
  sim_ =
      std::make_unique<FieldSimulation>(director->getRuntime(), director->getStore(), bottomBlank_);
  sim_->setListener(this);
  if (sim_->step() >= tutorial::kEnd) AppPlatform::registerRemoteNotification();

  visible_ = director->getVisibleSize();
  topBlank_ = Helper::getUpBlank();
  adjustY_ = Helper::getAdjustY();

  sky_.build(this, director->getRuntime(), visible_, adjustY_);
  if (auto ground =
          engine::Sprite::create("ground" + std::to_string(Helper::getBackground()) + ".png")) {
    ground->setAnchorPoint({0, 0});
    ground->setPosition(0, 0);
    addChild(std::move(ground), 0);
  }
  curtain_.build(this, visible_, topBlank_, sky_.now(), sim_->step() >= tutorial::kEnd,
                 [this](engine::Node* s) { camera_pushed(s); });
  pleaseWait_.build(this, visible_, bottomBlank_, sim_->food());
  perfume_.build(curtain_.node(), visible_, adjustY_, sim_->food());
  buildMenus();
  tutorial_.build(this, sim_.get(), bottomBlank_);
  checkBadge();
  badgeRefreshed_ = true;
  slots_.build(this, sim_.get());
  // Every occupied slot comes back at a random place, in its saved state.
  sim_->restore();
  slots_.draw();
  movie_.build(
      this, visible_, bottomBlank_, [this](engine::Node* s) { movie_button_pushed(s); },
      [this](engine::Node* s) { movie_close_pushed(s); });
  notice_.build(this, visible_, bottomBlank_, sim_->step() >= tutorial::kEnd,
                [this](engine::Node* s) { newapp_button_pushed(s); });
  listen();

  scheduleUpdate();
  schedule([this](float dt) { updateInfo(dt); }, "updateInfo", 1.0f);

  AdControl::showFooterAd();
  AdControl::hideRectangleAd();
  AdControl::retryLoadFooterAd();
  AdControl::retryLoadRewardAd();
  AdControl::retryLoadBigBannerAd();
  return this;
}

void GameLayer::buildMenus() {
  float w = visible_.width;
  auto holder = engine::LayerColor::create({0, 0, 0, 0});
  holder->setPosition(0, 0);
  holder->setName("menu_holder");

  static const char* const kCaptions[] = {"change_perfume", "develop_perfume", "collection", "play",
                                          "setting"};
  float captionSize = text("language") == "ja" ? 28 : 22;
  auto menu = engine::Menu::create();
  menu->setPosition(0, 0);
  for (int tag = 0; tag < 5; ++tag) {
    auto item = TintedButton::create("menu_button.png", [this](engine::Node* s) { selectMenu(s); });
    if (!item) continue;
    item->setTag(tag);
    item->setName(kCaptions[tag]);
    item->setAnchorPoint({0.5f, 0.5f});
    item->setPosition(static_cast<float>(2 * tag + 1) / 10 * w, bottomBlank_ + 90);
    engine::Size size = item->getContentSize();
    if (tag >= 1 && tag <= 3) {
      engine::Label* label = nullptr;
      engine::Sprite* badge = addBadge(item.get(), size.width - 20, size.height - 10, &label);
      if (tag == 1) {
        developBadge_ = badge;
        developBadgeLabel_ = label;
      } else if (tag == 2) {
        collectionBadge_ = badge;
        collectionBadgeLabel_ = label;
      }
      int bonus = tag == 3 ? Helper::howManyCanGetBounus() : 0;
      if (bonus > 0 && badge) {
        label->setString(std::to_string(bonus));
        badge->setVisible(true);
        label->setVisible(true);
      }
    }
    auto caption = makeText(text(kCaptions[tag]), captionSize, Palette::kBlack);
    caption->setPosition(size.width / 2, size.height / 2);
    item->addChild(std::move(caption), 1);
    menu->addChild(std::move(item));
  }
  holder->addChild(std::move(menu));

  CoinCounter coins = CoinCounter::putFramed(holder.get(), {4, bottomBlank_ + 160}, 0);
  coinLabel_ = coins.count;
  if (coinLabel_) coinLabel_->setName("coin_label");
  if (sim_->step() >= tutorial::kEnd && coins.frame) buildMiniMenu(holder.get(), coins.frame);
  menuHolder_ = addChild(std::move(holder), 500);
}

void GameLayer::buildMiniMenu(engine::Node* holder, engine::Node* coinFrame) {
  static const char* const kCaptions[] = {"recommend", "series", "mini_share"};
  float left = coinFrame->getPositionX() + coinFrame->getContentSize().width + 4;
  auto menu = engine::Menu::create();
  menu->setPosition(0, 0);
  for (int tag = 0; tag < 3; ++tag) {
    auto item =
        TintedButton::create("menu_button_s.png", [this](engine::Node* s) { selectMiniMenu(s); });
    if (!item) continue;
    item->setTag(tag);
    item->setName(kCaptions[tag]);
    item->setAnchorPoint({0, 0});
    item->setPosition(left + 118 * static_cast<float>(tag), coinFrame->getPositionY());
    engine::Size size = item->getContentSize();
    auto caption = makeText(text(kCaptions[tag]), 18, Palette::kBlack);
    caption->setPosition(size.width / 2, size.height / 2);
    item->addChild(std::move(caption), 1);
    if (tag == 1) {
      if (auto icon = engine::Sprite::create("new_icon.png")) {
        icon->setPosition(size.width - 30, size.height - 10);
        icon->setVisible(Helper::shouldCheckNewAppAtWeb());
        newIcon_ = item->addChild(std::move(icon), 2);
      }
    }
    if (tag == 0) {
      engine::Label* label = nullptr;
      recommendBadge_ = addBadge(item.get(), size.width - 30, size.height - 10, &label);
      if (recommendBadge_) recommendBadge_->setVisible(Helper::shouldCheckNewAppAtStore());
      // No announced app: nothing to recommend.
      item->setVisible(Helper::getNewAppId() != "-");
    }
    menu->addChild(std::move(item));
  }
  holder->addChild(std::move(menu));
}

void GameLayer::listen() {
  ui::routeTouches(this);
  addEventListener(engine::AccelerationListener::create(
      [this](const engine::Acceleration& a) { onAcceleration(a); }));
  auto keys = engine::KeyboardListener::create();
  keys->onKeyPressed = [this](engine::KeyCode key) { onKeyPressed(key); };
  addEventListener(std::move(keys));
}

void GameLayer::checkBadge() {
  auto show = [](engine::Sprite* badge, engine::Label* label, int count) {
    if (!badge || !label) return;
    if (count > 0) label->setString(std::to_string(count));
    badge->setVisible(count > 0);
    label->setVisible(count > 0);
  };
  show(developBadge_, developBadgeLabel_, Helper::countLevelUpOrDevelop());
  show(collectionBadge_, collectionBadgeLabel_, Helper::countNewCharas());
  if (newIcon_) newIcon_->setVisible(Helper::shouldCheckNewAppAtWeb());
  if (recommendBadge_) recommendBadge_->setVisible(Helper::shouldCheckNewAppAtStore());
}

void GameLayer::setNewAppContent() {
  notice_.fill();
}

bool GameLayer::isWindowExist() const {
  return getModal() != nullptr || notice_.isOpen();
}

bool GameLayer::onTouchBegan(engine::Touch* touch) {
  resetIdle();
  if (!FieldTutorial::takesFieldTaps(sim_->step())) return true;
  if (!isWindowExist() && !pending_) pending_ = *touch;
  return true;
}

void GameLayer::onTouchMoved(engine::Touch* touch) {
  followPendingTouch(touch);
  onTouchBegan(touch);
}

void GameLayer::onTouchEnded(engine::Touch* touch) {
  followPendingTouch(touch);
  resetIdle();
}

void GameLayer::onTouchCancelled(engine::Touch* touch) {
  followPendingTouch(touch);
  resetIdle();
}

void GameLayer::followPendingTouch(const engine::Touch* touch) {
  if (pending_ && pending_->getId() == touch->getId()) pending_->moveTo(touch->getLocation());
}
