// The field's frame: the clock and sky, the arrow, the movie offer, the
// dialogs, the fifteen slots (taps, rests, walks, flights, counts, saves),
// the empty field's curtain and banner, and the calling of visitors.
#include <algorithm>
#include <optional>

#include "bridge/AdControl.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/MenuItem.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "scenes/field/CharaSprite.h"
#include "scenes/field/FieldSimulation.h"
#include "scenes/field/GameLayer.h"
#include "services/Helper.h"
#include "services/TutorialStep.h"

namespace {

engine::Runtime& runtime() {
  return engine::Director::getInstance()->getRuntime();
}

constexpr float kCurtainStep = 6;
constexpr float kMovieStep = 30;
constexpr int kBannerHoldSeconds = 10;

// Whether two readings of a slot differ in nothing but the place.
bool sameButPlace(const FieldSlot& a, const FieldSlot& b) {
  return a.shown == b.shown && a.destX == b.destX && a.destY == b.destY &&
         a.frameCount == b.frameCount && a.state == b.state && a.chara == b.chara &&
         a.rank == b.rank && a.size == b.size && a.facingLeft == b.facingLeft;
}

}  // namespace

void GameLayer::update(float dt) {
  stepClock();
  stepArrow();
  stepMovieOffer();
  if (!updateIdle(dt)) {
    // A resume or exit dialog covers the field: the banner goes too.
    dropBigBanner();
    return;
  }
  if (checkModalChoice()) resetIdle();
  openLessons();
  if (isWindowExist()) {
    dropBigBanner();
    bannerTime_ = 0;
    raiseCurtain();
    return;
  }
  int occupied = passSlots();
  updateEmptyOrBusy(occupied);
  pending_.reset();
  if (bannerShown_ && bannerTime_ >= 1) {
    // While the banner is held no visitor is called.
    if (static_cast<int64_t>(engine::Runtime::timeDifference(runtime().now(), bannerTime_)) >
        kBannerHoldSeconds)
      bannerTime_ = 0;
    return;
  }
  if (sim_->callVisitors(occupied, current_.timeType) > 0) drawSlots();
  loopHasRun_ = true;
}

void GameLayer::stepClock() {
  if (skyFade_ < 1) {
    previous_ = current_;
    // The local time is read again only when the clock's second has moved:
    // within one second it reads the same.
    int64_t now = runtime().now();
    if (now == clockRead_) return;
    clockRead_ = now;
    current_ = Helper::getTimeAndTimeType();
    if (current_.hour != previous_.hour || current_.minute != previous_.minute) {
      setCurrentTimeLabel(current_);
      if (current_.timeType != previous_.timeType) {
        // The old sky stays on top and fades out over the new one.
        skyFade_ = 255;
        engine::Sprite* incoming = skies_[static_cast<size_t>(current_.timeType)];
        engine::Sprite* outgoing = skies_[static_cast<size_t>(previous_.timeType)];
        if (incoming) {
          reorderChild(incoming, -2);
          incoming->setOpacity(255);
          incoming->setVisible(true);
        }
        if (outgoing) reorderChild(outgoing, -1);
      }
    }
  } else {
    --skyFade_;
    engine::Sprite* outgoing = skies_[static_cast<size_t>(previous_.timeType)];
    if (outgoing) {
      outgoing->setOpacity(static_cast<uint8_t>(skyFade_));
      if (skyFade_ == 0) outgoing->setVisible(false);
    }
  }
}

void GameLayer::stepArrow() {
  if (bobCount_ < 0 || !arrow_) return;
  bobCount_ = bobCount_ >= bobPeriod_ ? 1 : bobCount_ + 1;
  float dy = bobPeriod_ / 2 >= bobCount_ ? 2 : -2;
  arrow_->setPositionY(arrow_->getPositionY() + dy);
}

void GameLayer::stepMovieOffer() {
  if (!movieHolder_) return;
  if (!isWindowExist() && pleaseWait_->isVisible() && movieState_ == 1)
    movieHolder_->setPositionX(std::max(movieHolder_->getPositionX() - kMovieStep, 400.0f));
  else
    movieHolder_->setPositionX(visible_.width + 50);
}

void GameLayer::dropBigBanner() {
  if (!bannerShown_) return;
  AdControl::hideBigBannerAd();
  bannerShown_ = false;
  AdControl::loadBigBannerAd();
}

void GameLayer::raiseCurtain() {
  curtain_->setPositionY(std::min(curtain_->getPositionY() + kCurtainStep, visible_.height));
}

int GameLayer::passSlots() {
  // Lower visitors are drawn in front, by where they stood as the frame began.
  for (int i = 0; i < kSlotCount; ++i)
    if (engine::Sprite* shadow = slots_[static_cast<size_t>(i)])
      reorderChild(shadow, 499 - static_cast<int>(sim_->slot(i).y - sim_->base()));
  std::optional<engine::Vec2> tap;
  if (pending_ && !getModal()) tap = Helper::locationFromTouch(&*pending_);
  int occupied = sim_->pass(tap);
  drawSlots();
  return occupied;
}

void GameLayer::drawSlots() {
  for (int i = 0; i < kSlotCount; ++i) drawSlot(i);
}

void GameLayer::drawSlot(int i) {
  engine::Sprite* shadow = slots_[static_cast<size_t>(i)];
  CharaSprite* chara = charas_[static_cast<size_t>(i)];
  if (!shadow || !chara) return;
  const FieldSlot& s = sim_->slot(i);
  shadow->setPosition(s.x, s.y);
  // A walker changes only its place from one frame to the next: the rest is
  // handed to the sprites only when it changed since they were last drawn.
  std::optional<FieldSlot>& drawn = drawn_[static_cast<size_t>(i)];
  if (drawn && sameButPlace(*drawn, s)) return;
  drawn = s;
  shadow->setVisible(s.shown);
  shadow->setScale(static_cast<float>(s.size));
  chara->setFlippedX(s.facingLeft);
  // A child is shown at half size, in its slot and on its way.
  bool child = s.state == SlotState::kChild || s.state == SlotState::kChildFlying;
  chara->setScale(child ? 0.5f : 1);
  chara->setDest(s.destX, s.destY);
  chara->setFrameCount(s.frameCount);
  chara->setStatus(static_cast<int>(s.state));
  chara->setCharaNo(s.chara);
  chara->setRank(s.rank);
  chara->setSize(s.size);
}

void GameLayer::lookChanged(int slot, SlotState state) {
  runLook(slot, state);
}

void GameLayer::walkEnded(int slot) {
  if (CharaSprite* chara = charas_[static_cast<size_t>(slot)]) chara->stopAllActions();
}

void GameLayer::flightLanded(int slot, SlotState flight, int balance) {
  if (CharaSprite* chara = charas_[static_cast<size_t>(slot)]) chara->stopAllActions();
  if (flight == SlotState::kChildFlying) {
    Helper::playChild();
    return;
  }
  Helper::playCoin();
  if (coinLabel_) coinLabel_->setString(Helper::addConma(balance));
}

void GameLayer::stepReached(int step) {
  if (step == tutorial::kFirstEgg && !getModal()) openLesson(tutorial::kEggPage, "tutorial3");
}

void GameLayer::updateEmptyOrBusy(int occupied) {
  if (occupied > 0) {
    badgeRefreshed_ = false;
    raiseCurtain();
    if (pleaseWaitLabel_->isVisible()) {
      pleaseWaitLabel_->setVisible(false);
      pleaseWait_->setVisible(false);
      if (camera_) camera_->setVisible(true);
      dropBigBanner();
    }
    return;
  }
  if (!pleaseWaitLabel_->isVisible() && sim_->step() == tutorial::kEnd) {
    pleaseWaitLabel_->setVisible(true);
    pleaseWait_->setVisible(true);
    if (camera_) camera_->setVisible(false);
    AdControl::clearIsPopupShownKeep();
  }
  if (sim_->step() >= tutorial::kEnd) {
    float down = visible_.height - topBlank_;
    float y = curtain_->getPositionY();
    if (y > down) {
      y -= kCurtainStep;
      if (y <= down) {
        y = down;
        bannerShown_ = true;
        bannerTime_ = runtime().now();
        AdControl::showBigBannerAd();
      }
      curtain_->setPositionY(y);
    } else if (!bannerShown_) {
      bannerShown_ = true;
      AdControl::showBigBannerAd();
    }
  }
  if (!badgeRefreshed_) {
    // Once per empty spell: the badges, and fresh remote configuration.
    checkBadge();
    badgeRefreshed_ = true;
    AdControl::getRemoteConfig();
  }
  lessonsOnEmptyField();
}
