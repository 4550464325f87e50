// The field's buttons, its once-a-second upkeep, tilting and the back key,
// and the closing of the tutorial's dialogs.
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Sprite.h"
#include "scenes/MenuMode.h"
#include "scenes/Navigator.h"
#include "scenes/field/GameLayer.h"
#include "services/Helper.h"
#include "services/TutorialStep.h"
#include "ui/InterstitialLayer.h"
#include "ui/ScreenCapture.h"

void GameLayer::selectMenu(engine::Node* sender) {
  resetIdle();
  context().sound().playButton();
  int tag = sender->getTag();
  // Asked before the switch, so a refused button leaves the loop and the banner as they were and
  // only brings up the hint.
  if (!FieldTutorial::allowsMenu(sim_->step(), tag)) {
    toTutorial();
    return;
  }
  switch (tag) {
    case 0:
      leaveField();
      Navigator::toChangeFood(context(), context().saved().getChangeFoodPage());
      break;
    case 1:
      leaveField();
      Navigator::toDevelopFood(context(), context().saved().getDevelopFoodPage());
      break;
    case 2:
      leaveField();
      Navigator::toCollection(context(), context().saved().getCharaPage());
      break;
    case 3:
      leaveField();
      Navigator::toMenu(context(), menuMode::kSisterApps, 0);
      break;
    // Any tag other than 0 to 3 ends up at the settings.
    default:
      leaveField();
      Navigator::toMenu(context(), menuMode::kSettings, 0);
      break;
  }
}

// With the frame updates stopped first, no later update() can reach curtain_.lower() once the
// banner has been released.
void GameLayer::leaveField() {
  unscheduleUpdate();
  curtain_.releaseBanner();
}

// The whole mini menu waits for the tutorial's end, where selectMenu() decides tag by tag. The
// store and homepage cases keep the field running; only the default case leaves it.
void GameLayer::selectMiniMenu(engine::Node* sender) {
  resetIdle();
  context().sound().playButton();
  if (sim_->step() != tutorial::kEnd) {
    toTutorial();
    return;
  }
  switch (sender->getTag()) {
    case 0:
      context().host().toStore(context().saved().getNewAppId());
      break;
    case 1:
      context().saved().setCheckNewAppAtWeb(false);
      context().host().toHomepage();
      break;
    default:
      leaveField();
      Navigator::toShare(context());
      break;
  }
}

void GameLayer::selectShare(engine::Node*) {
  resetIdle();
  context().sound().playButton();
  Navigator::toShare(context());
}

void GameLayer::camera_pushed(engine::Node*) {
  resetIdle();
  curtain_.releaseBanner();
  // The picture shows the visitors alone: no curtain, menus or offers.
  curtain_.hideForPicture();
  menus_.hide();
  movie_.hide();
  pleaseWait_.setShown(false);
  // The callback holds its own copy of the context and not the layer, so it does not depend on the
  // field still being there when the picture is ready.
  ScreenCapture::take(this, [context = context()](const std::string& path) {
    Navigator::toShareImage(context, path, 0);
  });
}

void GameLayer::movie_button_pushed(engine::Node* sender) {
  resetIdle();
  context().sound().playButton();
  // This sets kOff, not kDismissed, so upkeep() may bring the offer back once its conditions hold.
  movie_.watch();
  // One reward at a time: a movie already watched is granted first.
  if (context().saved().getMovieSuccess()) return;
  if (context().host().canShowRewardAd()) {
    // Saved before the ad starts, so the type is already stored while the movie plays. MovieOffer
    // gives its button tag 0, so its type is 0.
    context().saved().saveRewardType(sender->getTag());
    context().host().showRewardAd();
  }
}

void GameLayer::movie_close_pushed(engine::Node*) {
  resetIdle();
  context().sound().playButton();
  movie_.dismiss();
}

// Every button closes the notice. Tag 1 changes nothing saved, so a later field can ask again,
// while tag 2 clears the store flag that NewAppNotice checks before it opens.
void GameLayer::newapp_button_pushed(engine::Node* sender) {
  resetIdle();
  context().sound().playButton();
  switch (sender->getTag()) {
    case 0:
      context().host().toStore(context().saved().getNewAppId());
      break;
    case 2:
      context().saved().setCheckNewAppAtStore(false);
      break;
    default:
      break;
  }
  notice_.close();
}

void GameLayer::updateInfo(float) {
  if (!isResumeDialogShown() && context().host().isRectangleAdShown()) {
    // The rectangle ad of a closed dialog is still up: back to the footer.
    context().host().showFooterAd();
    context().host().hideRectangleAd();
    context().sound().playBGM();
  }
  if (Helper::checkAndGiveMovieReward()) {
    // The reward cleared the last visit time: the next frames fill the field.
    resetIdle();
    // The saved time was changed outside the simulation, which has to read it again for the reward
    // to take effect.
    sim_->reloadLastVisit();
  }
  bool offer =
      pleaseWait_.shown() && sim_->step() >= tutorial::kEnd && context().host().canShowRewardAd();
  // The offer waits for the field's first full frame.
  if (loopHasRun_) movie_.upkeep(offer);
  // update() sets loopHasRun_ on its last line, so frames cut short by a dialog, the notice or the
  // banner's hold do not count for the offer above.
  notice_.upkeep(getModal() != nullptr, sim_->step() >= tutorial::kEnd);
}

void GameLayer::onAcceleration(const engine::Acceleration& acceleration) {
  perfume_.tilt(acceleration.x);
}

// Any key counts as activity, but only Back goes further. It opens nothing over a dialog or the
// notice, so windows do not pile up.
void GameLayer::onKeyPressed(engine::KeyCode key) {
  resetIdle();
  if (key != engine::KeyCode::Back) return;
  if (isWindowExist() || isResumeDialogShown()) return;
  if (auto dialog = InterstitialLayer::create(context(), 1))
    addChild(std::move(dialog), InterstitialLayer::kZOrder, InterstitialLayer::kTag);
}

void GameLayer::toTutorial() {
  tutorial_.hint();
}

// The selected button is ignored: the dialog's type alone tells the tutorial what was closed.
void GameLayer::onModalChoice(int type, int) {
  tutorial_.closed(type);
}
