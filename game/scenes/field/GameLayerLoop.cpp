// The field's frame: the clock and sky, the arrow, the movie offer, the
// dialogs, the fifteen slots (taps, rests, walks, flights, counts, saves),
// the empty field's curtain and banner, and the calling of visitors.
#include <optional>

#include "engine/Runtime.h"
#include "scenes/field/FieldSimulation.h"
#include "scenes/field/GameLayer.h"
#include "services/Helper.h"
#include "services/TutorialStep.h"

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
  if (curtain_.holds(context().runtime().now())) return;
  if (sim_->callVisitors(occupied, sky_.now().timeType) > 0) slots_.draw();
  loopHasRun_ = true;
}

int GameLayer::passSlots() {
  // Lower visitors are drawn in front, by where they stood as the frame began.
  slots_.order();
  std::optional<engine::Vec2> tap;
  if (pending_ && !getModal()) tap = Helper::locationFromTouch(&*pending_);
  int occupied = sim_->pass(tap);
  slots_.draw();
  return occupied;
}

void GameLayer::lookChanged(int slot, SlotState state) {
  slots_.runLook(slot, state);
}

void GameLayer::walkEnded(int slot) {
  slots_.stopLook(slot);
}

void GameLayer::flightLanded(int slot, SlotState flight, int balance) {
  slots_.stopLook(slot);
  if (flight == SlotState::kChildFlying) {
    context().sound().playChild();
    return;
  }
  context().sound().playCoin();
  menus_.showCoins(balance);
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
    context().host().clearIsPopupShownKeep();
  }
  if (sim_->step() >= tutorial::kEnd) curtain_.lower(context().runtime().now());
  if (!badgeRefreshed_) {
    // Once per empty spell: the badges, and fresh remote configuration.
    checkBadge();
    badgeRefreshed_ = true;
    context().host().getRemoteConfig();
  }
  tutorial_.lessonsOnEmptyField();
}
