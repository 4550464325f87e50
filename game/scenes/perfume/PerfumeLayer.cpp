/*
 * Supplies the common life of a perfume or collection screen. A build starts with beginScreen or
 * beginScene, which loads the tutorial step, and ends with finishScreen, which attaches input and
 * starts the per-frame update. From then on update passes through the idle check, then an open
 * dialog, then the screen's own step, and stops at the first that claims the frame. The tutorial
 * arrow has a small state of its own: a sprite and a counter that is negative while it rests.
 */
#include "scenes/perfume/PerfumeLayer.h"

#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/KeyboardListener.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/RepeatForever.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TouchListener.h"
#include "scenes/Navigator.h"
#include "services/Format.h"
#include "services/Helper.h"
#include "ui/CoinCounter.h"
#include "ui/ModalLayer.h"
#include "ui/Palette.h"
#include "ui/Place.h"

namespace {
// Twelve frames at 0.07 seconds make one walking cycle last 0.84 seconds.
constexpr int kMonsterFrames = 12;
constexpr float kMonsterFrameSeconds = 0.07f;
}  // namespace

void PerfumeLayer::beginScreen(const char* name, const char* signKey) {
  beginScene(name);
  putHeader(signKey, true);
}

// Must run before anything asks isTutorialOver: tutorial_ is 0 until the saved step is read here,
// and the tutorial would seem to be unfinished.
void PerfumeLayer::beginScene(const char* name) {
  setName(name);
  resetIdle();
  context().sound().playBGM();
  tutorial_ = context().saved().getTutorial();
  Helper::putBackdrop(this, Helper::getTimeAndTimeType().timeType);
}

void PerfumeLayer::putHeader(const char* signKey, bool withCoins) {
  engine::Size visible = context().canvas();
  float w = visible.width, h = visible.height;
  if (withCoins) CoinCounter::putFramed(context().resources(), this, {4, h - 80}, 500);
  Place::sprite(context().resources(), this, "board.png", {1, 0}, {w - 4, h - 80}, 500);
  // The board's right edge is at w - 4, and the text is centred on x = w - 148, one layer above
  // it.
  Place::label(this, text(signKey), 36, Palette::kWhite, {0.5f, 1}, {w - 148, h - 20}, 501);
}

void PerfumeLayer::finishScreen(bool showBigBanner) {
  auto keys = engine::KeyboardListener::create();
  keys->onKeyPressed = [this](engine::KeyCode) { resetIdle(); };
  keys->onKeyReleased = [this](engine::KeyCode key) { onKeyReleased(key); };
  addEventListener(std::move(keys));
  // Any touch counts as input; the buttons above take theirs first.
  auto touches = engine::TouchListener::create();
  // Without swallowing, a touch that resets the idle count still goes on to other listeners.
  touches->setSwallowTouches(false);
  touches->onTouchBegan = [this](engine::Touch*) {
    resetIdle();
    // Declines to follow the touch further; its start is enough to count as input.
    return false;
  };
  addEventListener(std::move(touches));

  scheduleUpdate();
  context().host().showFooterAd();
  context().host().hideRectangleAd();
  if (showBigBanner)
    context().host().showBigBannerAd();
  else
    context().host().hideBigBannerAd();
}

// Each arrow's tag is the page it leads to, which is what the handlers read from their sender. On
// page 2 of 3 the tags are 1 and 3; on a single page neither arrow is made and the bar shows "1 /
// 1".
void PerfumeLayer::putBackAndPager(int page, int pageCount, std::function<void(engine::Node*)> pre,
                                   std::function<void(engine::Node*)> next) {
  float b = context().metrics().getDownBlank();
  float w = context().canvas().width;
  Place::button(
      context().resources(), this, "menu_1_3_button.png", 0, [this](engine::Node* s) { goBack(s); },
      {108, b + 60}, 10);
  Place::label(this, text("Back"), 36, Palette::kBlack, {0.5f, 1}, {108, b + 80}, 11);
  Place::sprite(context().resources(), this, "menu_2_3_button.png", {0.5f, 0.5f}, {428, b + 60},
                10);
  if (page > 1) {
    Place::button(context().resources(), this, "arrow_button.png", page - 1, std::move(pre),
                  {328, b + 60}, 11);
    Place::label(this, text("prev"), 28, Palette::kBlack, {0, 1}, {234, b + 46}, 12);
  }
  if (page < pageCount) {
    engine::MenuItemSprite* item = Place::button(context().resources(), this, "arrow_button.png",
                                                 page + 1, std::move(next), {530, b + 60}, 11);
    if (item) {
      // Both arrows use the same picture, so the next arrow is mirrored. Its normal and selected
      // images are separate nodes, and flipping just one would turn the arrow round while pressed.
      for (engine::Node* image : {item->getNormalImage(), item->getSelectedImage()})
        static_cast<engine::Sprite*>(image)->setFlippedX(true);
    }
    Place::label(this, text("next"), 28, Palette::kBlack, {1, 1}, {w - 20, b + 46}, 12);
  }
  Place::label(this, ui::format("%d / %d", page, pageCount), 32, Palette::kBlack, {0.5f, 1},
               {428, b + 82}, 12);
}

// Frame 0 has to be in the cache, or the result is null and callers must check for it. A later
// frame that is missing is skipped, which shortens the cycle instead of failing.
std::unique_ptr<engine::Sprite> PerfumeLayer::walkingMonster(int chara) const {
  engine::SpriteFrameCache& cache = context().resources().getSpriteFrameCache();
  auto sprite = engine::Sprite::createWithSpriteFrameName(context().resources(),
                                                          ui::format("chara%d_0.png", chara));
  if (!sprite) return nullptr;
  auto animation = engine::Animation::create();
  for (int i = 0; i < kMonsterFrames; ++i) {
    if (auto frame = cache.getSpriteFrameByName(ui::format("chara%d_%d.png", chara, i)))
      animation->addSpriteFrame(frame);
  }
  animation->setDelayPerUnit(kMonsterFrameSeconds);
  sprite->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
  return sprite;
}

void PerfumeLayer::putMonsterCell(int chara, engine::Vec2 at,
                                  std::function<void(engine::Node*)> pressed,
                                  engine::Color3B numberColor) {
  float x = at.x, y = at.y;
  // The kill count decides whether the monster is shown, not the owned count, so a monster met but
  // no longer owned still walks and can be pressed. The button's tag is the monster's number.
  if (context().saved().getKill(chara) > 0) {
    Place::button(context().resources(), this, "chara_frame.png", chara, std::move(pressed), at,
                  10);
    if (auto monster = walkingMonster(chara)) {
      monster->setPosition(x, y + 22);
      addChild(std::move(monster), 11);
    }
  } else {
    Place::sprite(context().resources(), this, "chara_frame.png", {0.5f, 0.5f}, at, 10);
    Place::sprite(context().resources(), this, "hatena_l.png", {0.5f, 0.5f}, {x, y + 22}, 11);
  }
  Place::label(this, ui::format("No.%03d", chara), 26, numberColor, {0.5f, 1}, {x, y + 150}, 12);
  Place::label(this, text("You_have"), 26, Palette::kBlack, {0.5f, 1}, {x, y - 86}, 12);
  Place::label(this, ui::format("%d", context().saved().getHave(chara)), 26, Palette::kWhite,
               {0.5f, 1}, {x, y - 118}, 12);
}

// Call once per build, before any pointArrow. The counter of -1 keeps moveArrow idle until the
// arrow is pointed somewhere.
void PerfumeLayer::putArrow() {
  arrow_ = Place::sprite(context().resources(), this, "arrow.png", {0.5f, 0.5f}, {70, 300}, 502);
  if (arrow_) arrow_->setVisible(false);
  arrowCounter_ = -1;
}

// May be called again to move the arrow to another target: the position is set afresh and the
// counter restarts, so the bob begins from the new place and not from wherever the last one had
// got to.
void PerfumeLayer::pointArrow(engine::Vec2 at) {
  if (!arrow_) return;
  arrow_->setPosition(at);
  arrow_->setVisible(true);
  arrowCounter_ = 0;
  schedule([this](float dt) { moveArrow(dt); }, "moveArrow");
}

// The counter runs from 1 to 50 and then back to 1. Counts 1 to 25 add 2 each, 50 up in all, and
// counts 26 to 50 take the same 50 away, so the arrow returns exactly to its target each period
// and does not drift. The steps are per call and ignore the elapsed time.
void PerfumeLayer::moveArrow(float) {
  if (arrowCounter_ < 0 || !arrow_) return;
  arrowCounter_ = arrowCounter_ < kArrowPeriod ? arrowCounter_ + 1 : 1;
  float step = kArrowPeriod / 2 >= arrowCounter_ ? 2.0f : -2.0f;
  arrow_->setPositionY(arrow_->getPositionY() + step);
}

// An open dialog blocks the hint, so repeated presses do not stack dialogs.
void PerfumeLayer::toTutorial() {
  if (getModal()) return;
  if (const char* key = hintKey()) addModal(kHintType, "", text(key), {text("OK")});
}

// Keeps the stored step and the copy in tutorial_ equal; saving without the second line would
// leave this screen acting on the old step.
void PerfumeLayer::saveTutorialStep(int step) {
  context().saved().saveTutorial(step);
  tutorial_ = step;
}

// Any key released counts as input, but only Back leaves the screen. It is ignored under a dialog
// or the resume dialog, and goBack gets a null sender, so overrides must not rely on one.
void PerfumeLayer::onKeyReleased(engine::KeyCode key) {
  resetIdle();
  if (key != engine::KeyCode::Back) return;
  if (getModal() || isResumeDialogShown()) return;
  goBack(nullptr);
}

// A false result from updateIdle ends the frame. While a dialog is open its choice is polled here,
// and updateWithoutDialog waits until a later frame even when the choice has just been made.
void PerfumeLayer::update(float dt) {
  if (!updateIdle(dt)) return;
  if (getModal()) {
    if (checkModalChoice()) resetIdle();
    return;
  }
  updateWithoutDialog();
}

void PerfumeLayer::offerInterstitial() const {
  if (isTutorialOver() && context().saved().canShowInterstitialAdByTime())
    context().host().showInterstitialAd();
}
