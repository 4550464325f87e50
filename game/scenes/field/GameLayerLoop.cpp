// The field's frame: the clock and sky, the arrow, the movie offer, the
// dialogs, the fifteen slots (taps, rests, walks, flights, counts, saves),
// the empty field's curtain and banner, and the calling of visitors.
#include <algorithm>
#include <vector>

#include "bridge/AdControl.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/MenuItem.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "scenes/field/CharaSprite.h"
#include "scenes/field/GameLayer.h"
#include "services/Helper.h"
#include "services/TutorialStep.h"

namespace {

engine::Runtime& runtime() {
  return engine::Director::getInstance()->getRuntime();
}

// Where coins and children fly: over the coin frame and to the centre of the
// "collection" button.
constexpr float kCoinTargetX = 100;
constexpr float kCoinTargetDy = 140;
constexpr float kChildTargetX = 320;
constexpr float kChildTargetDy = 90;
// Frames a visitor rests at its destination, and a puff lasts.
constexpr int kRestFrames = 31;
constexpr float kWalkStep = 2;
constexpr float kCurtainStep = 6;
constexpr float kMovieStep = 30;
constexpr int kBannerHoldSeconds = 10;

int coinValue(int rank) {
  if (rank == 3) return 100;
  if (rank == 2) return 50;
  return 10;
}

// One step of a walk along one axis, landing on the destination rather than
// passing it.
float stepTowards(float from, float to) {
  return to - from >= 0 ? std::min(from + kWalkStep, to) : std::max(from - kWalkStep, to);
}

bool noCallStep(int step) {
  switch (step) {
    case tutorial::kFirstEgg:
    case tutorial::kCollect:
    case tutorial::kSetPerfume:
    case tutorial::kSecondEgg:
    case tutorial::kCollectAgain:
    case tutorial::kLevelUp:
    case tutorial::kBackToList:
    case tutorial::kDevelop:
      return true;
    default:
      return false;
  }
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
    if (static_cast<int>(engine::Runtime::timeDifference(runtime().now(), bannerTime_)) >
        kBannerHoldSeconds)
      bannerTime_ = 0;
    return;
  }
  callVisitors(occupied);
  loopHasRun_ = true;
}

void GameLayer::stepClock() {
  if (skyFade_ < 1) {
    previous_ = current_;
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
  bool touchLive = pending_.has_value();
  engine::Vec2 touch;
  if (touchLive) touch = Helper::locationFromTouch(&*pending_);
  int occupied = 0;
  for (int i = 0; i < kSlotCount; ++i) {
    engine::Sprite* shadow = slots_[static_cast<size_t>(i)];
    CharaSprite* chara = charas_[static_cast<size_t>(i)];
    if (!shadow) continue;
    // Lower visitors are drawn in front.
    reorderChild(shadow,
                 499 - static_cast<int>(shadow->getPositionY() - static_cast<float>(base_)));
    if (!shadow->isVisible()) continue;
    int before = chara->getStatus();
    ++occupied;

    float x = shadow->getPositionX(), y = shadow->getPositionY();
    if (touchLive && !getModal() && 58 < x && x < 582) {
      float s = shadow->getScale();
      if (touch.x >= x - 64 * s && touch.x <= x + 64 * s && touch.y >= y &&
          touch.y <= y + 200 * s) {
        // The first slot under the finger takes the touch, whatever it does with it.
        touchLive = false;
        pending_.reset();
        tapSlot(chara);
      }
    }
    if (chara->getFrameCount() >= kRestFrames) endRest(chara);
    moveSlot(shadow, chara);
    if (chara->getStatus() != before) Helper::saveStatusInfo(i, chara->getStatus());
  }
  return occupied;
}

void GameLayer::tapSlot(CharaSprite* chara) {
  switch (chara->getStatus()) {
    case 1:
      runCharaBrokenAnimation(chara);
      break;
    case 2:
      runMokumokuAnimation(chara);
      countUpKill(chara->getCharaNo());
      break;
    case 4:
      chara->setStatus(10);
      break;
    case 5:
      runEggBrokenAnimation(chara);
      break;
    case 6:
      runMokumokuAnimation2(chara);
      break;
    case 8:
      chara->setStatus(9);
      break;
    default:
      break;
  }
}

void GameLayer::endRest(CharaSprite* chara) {
  switch (chara->getStatus()) {
    case 7:
      runCharaChildAnimation(chara);
      break;
    case 3:
      if (tutorial_ == tutorial::kFirstEgg || tutorial_ == tutorial::kSecondEgg) {
        // The lesson's first puff always leaves an egg.
        saveStep(tutorial_ == tutorial::kFirstEgg ? tutorial::kCollect : tutorial::kCollectAgain);
        runEggAnimation(chara);
      } else if (tutorial_ == tutorial::kCollect || tutorial_ == tutorial::kCollectAgain) {
        runCoinAnimation(chara);
      } else if ((runtime().random() & 3u) == 0) {
        runEggAnimation(chara);
      } else {
        runCoinAnimation(chara);
      }
      break;
    case 1:
      setDestPos(chara);
      runCharaAnimation(chara);
      break;
    default:
      break;
  }
}

void GameLayer::moveSlot(engine::Sprite* shadow, CharaSprite* chara) {
  float x = shadow->getPositionX(), y = shadow->getPositionY();
  switch (chara->getStatus()) {
    case 1: {
      float dx = chara->getDestX() - x;
      chara->setFlippedX(dx < 0);
      float nx = stepTowards(x, chara->getDestX());
      float ny = stepTowards(y, chara->getDestY());
      if (nx == chara->getDestX() && ny == chara->getDestY()) {
        // Arrived: the walk stops and the rest begins.
        if (chara->getFrameCount() == 0) chara->stopAllActions();
        chara->setFrameCount(chara->getFrameCount() + 1);
      }
      shadow->setPosition(nx, ny);
      break;
    }
    case 3:
    case 7:
      chara->setFrameCount(chara->getFrameCount() + 1);
      break;
    case 9:
    case 10: {
      bool child = chara->getStatus() == 9;
      double tx = child ? kChildTargetX : kCoinTargetX;
      double ty = bottomBlank_ + (child ? kChildTargetDy : kCoinTargetDy);
      auto nx = static_cast<float>(x + (tx - x) * 0.1);
      auto ny = static_cast<float>(y + (ty - y) * 0.1);
      shadow->setPosition(nx, ny);
      if (tx - 30 < nx && nx < tx + 30 && ty - 30 < ny && ny < ty + 30) {
        chara->stopAllActions();
        shadow->setVisible(false);
        if (child) {
          Helper::playChild();
          countUpHave(chara->getCharaNo(), chara->getSize());
        } else {
          Helper::playCoin();
          int balance = Helper::addCoin(coinValue(chara->getRank()) * chara->getSize());
          if (coinLabel_) coinLabel_->setString(Helper::addConma(balance));
        }
        chara->setStatus(0);
      }
      break;
    }
    default:
      break;
  }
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
  if (!pleaseWaitLabel_->isVisible() && tutorial_ == tutorial::kEnd) {
    pleaseWaitLabel_->setVisible(true);
    pleaseWait_->setVisible(true);
    if (camera_) camera_->setVisible(false);
    AdControl::clearIsPopupShownKeep();
  }
  if (tutorial_ >= tutorial::kEnd) {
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

void GameLayer::callVisitors(int occupied) {
  int free = kSlotCount - occupied;
  int64_t now = runtime().now();
  int secs = static_cast<int>(engine::Runtime::timeDifference(now, lastSpawn_));
  if (secs <= spawnInterval_) return;
  if (noCallStep(tutorial_)) return;
  if (free <= 0) return;
  // Every interval that passed, the time away included, owes one visitor.
  int owed = secs / spawnInterval_;
  for (int j = 0; j < kSlotCount; ++j) {
    engine::Sprite* shadow = slots_[static_cast<size_t>(j)];
    CharaSprite* chara = charas_[static_cast<size_t>(j)];
    if (!shadow || shadow->isVisible()) continue;
    int rank = 1, size = 1;
    drawRankAndSize(rank, size);
    int type = chooseChara(rank);
    int oldType = chara->getCharaNo(), oldStatus = chara->getStatus(), oldSize = chara->getSize();
    chara->setCharaNo(type);
    chara->setSize(size);
    chara->setRank(Helper::getCharaInfo(type).rank);
    chara->setScale(1);
    shadow->setScale(static_cast<float>(size));
    // The last owed visitor walks in; the others came while the game was closed.
    bool live = free < 2 || owed < 2;
    if (live)
      setOuterPos(shadow);
    else
      setInnerPos(shadow);
    setDestPos(chara);
    runCharaAnimation(chara);
    shadow->setVisible(true);
    if (live && tutorial_ != tutorial::kWelcome && tutorial_ != tutorial::kBreak) {
      lastSpawn_ = now;
      Helper::saveLastTimeInfo(now);
    }
    if (type != oldType) Helper::saveTypeInfo(j, type);
    if (chara->getStatus() != oldStatus) Helper::saveStatusInfo(j, chara->getStatus());
    if (size != oldSize) Helper::saveBigInfo(j, size);
    --free;
    --owed;
    if (live) break;
  }
}

void GameLayer::drawRankAndSize(int& rank, int& size) {
  uint32_t r = runtime().random() % 100;
  uint32_t r2 = runtime().random() % 100;
  rank = 1;
  size = 1;
  switch (foodLevel_) {
    case 2:
      rank = r < 90 ? 1 : 2;
      break;
    case 3:
      rank = r < 89 ? 1 : r < 99 ? 2 : 3;
      break;
    case 4:
      rank = r < 82 ? 1 : r < 97 ? 2 : 3;
      break;
    case 5:
      rank = r < 75 ? 1 : r < 95 ? 2 : 3;
      break;
    case 6:
      rank = r < 75 ? 1 : r < 95 ? 2 : 3;
      size = r2 < 89 ? 1 : r2 < 99 ? 2 : 3;
      break;
    default:
      break;
  }
}

int GameLayer::chooseChara(int rank) const {
  std::vector<int> candidates = Helper::getCharasForFoodNo(food_);
  if (candidates.empty()) return 1;
  for (int c : candidates) {
    CharaInfo info = Helper::getCharaInfo(c);
    if (info.rank == rank && info.appearsIn(current_.timeType)) return c;
  }
  // No monster of that rank visits now: the last one comes instead.
  return candidates.back();
}
