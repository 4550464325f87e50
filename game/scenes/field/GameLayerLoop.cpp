// The field's frame: the clock and sky, the arrow, the movie offer, the
// dialogs, the fifteen slots (taps, rests, walks, flights, counts, saves),
// the empty field's curtain and banner, and the calling of visitors.
#include <algorithm>
#include <optional>

#include "bridge/AdControl.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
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

// Whether two readings of a slot differ in nothing but the place.
bool sameButPlace(const FieldSlot& a, const FieldSlot& b) {
  return a.shown == b.shown && a.destX == b.destX && a.destY == b.destY &&
         a.frameCount == b.frameCount && a.state == b.state && a.chara == b.chara &&
         a.rank == b.rank && a.size == b.size && a.facingLeft == b.facingLeft;
}

}  // namespace

void GameLayer::update(float dt) {
  if (sky_.step()) curtain_.setClock(sky_.now());
  tutorial_.stepArrow();
  movie_.step(!isWindowExist() && pleaseWait_.shown());
  if (!updateIdle(dt)) {
    // A resume or exit dialog covers the field: the banner goes too.
    curtain_.dropBanner();
    return;
  }
  if (checkModalChoice()) resetIdle();
  tutorial_.openLessons();
  if (isWindowExist()) {
    curtain_.dropBanner();
    curtain_.endHold();
    curtain_.raise();
    return;
  }
  int occupied = passSlots();
  updateEmptyOrBusy(occupied);
  pending_.reset();
  // While the banner holds the field no visitor is called.
  if (curtain_.holds(runtime().now())) return;
  if (sim_->callVisitors(occupied, sky_.now().timeType) > 0) drawSlots();
  loopHasRun_ = true;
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
  tutorial_.stepReached(step);
}

void GameLayer::updateEmptyOrBusy(int occupied) {
  if (occupied > 0) {
    badgeRefreshed_ = false;
    curtain_.raise();
    if (pleaseWait_.shown()) {
      pleaseWait_.setShown(false);
      curtain_.setCameraShown(true);
      curtain_.dropBanner();
    }
    return;
  }
  if (!pleaseWait_.shown() && sim_->step() == tutorial::kEnd) {
    pleaseWait_.setShown(true);
    curtain_.setCameraShown(false);
    AdControl::clearIsPopupShownKeep();
  }
  if (sim_->step() >= tutorial::kEnd) curtain_.lower(runtime().now());
  if (!badgeRefreshed_) {
    // Once per empty spell: the badges, and fresh remote configuration.
    checkBadge();
    badgeRefreshed_ = true;
    AdControl::getRemoteConfig();
  }
  tutorial_.lessonsOnEmptyField();
}
