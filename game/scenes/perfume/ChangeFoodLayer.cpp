/*
 * Shows a paged list of perfumes from which a developed one can be set on the field or opened in
 * detail. The base class lays out the page, and the overrides here supply the cells, the arrow,
 * the hint and the page change. Both button handlers read the perfume from the sender's tag, so
 * putCell has to tag its buttons with it. Leaving for the detail relies on rememberPage having
 * marked this list as the origin, because the detail screen picks its mode from that mark.
 */
#include "scenes/perfume/ChangeFoodLayer.h"

#include "engine/Sprite.h"
#include "scenes/Navigator.h"
#include "services/Helper.h"
#include "services/LastLayer.h"
#include "services/TutorialStep.h"
#include "ui/Palette.h"
#include "ui/Place.h"
#include "ui/SceneHolding.h"

namespace {
// The perfume the tutorial asks for, in the second cell of page 1.
constexpr int kTutorialFood = 2;
}  // namespace

std::unique_ptr<engine::Scene> ChangeFoodLayer::sceneWithInt(const GameContext& context, int page) {
  return ui::sceneHolding(createWithInt(context, page));
}

std::unique_ptr<ChangeFoodLayer> ChangeFoodLayer::createScene(const GameContext& context) {
  return std::make_unique<ChangeFoodLayer>(context);
}

std::unique_ptr<ChangeFoodLayer> ChangeFoodLayer::createWithInt(const GameContext& context,
                                                                int page) {
  return createBuilt<ChangeFoodLayer>(context, page);
}

ChangeFoodLayer* ChangeFoodLayer::initWithInt(int page) {
  // Read before the list is built, as putCell compares perfumes with this value to tell the one in
  // use.
  onField_ = context().saved().getFood();
  buildList(page, {"ChangeFoodLayer", "change_perfume_sign", "select_perfume_desc"});
  return this;
}

void ChangeFoodLayer::rememberPage(int page) {
  context().saved().saveChangeFoodPage(page);
  context().saved().saveLastLayer(lastLayer::kPerfumeDetail, lastLayer::kFromChangeFood);
}

// A level above 0 means developed. The perfume on the field gets a plain marked plate instead of a
// button, so it cannot be set again from here, though its picture still opens the detail.
void ChangeFoodLayer::putCell(int food, int level, engine::Vec2 at) {
  engine::Vec2 row = {at.x, at.y - kButtonRowDrop};
  if (level > 0) {
    if (food == onField_) {
      if (engine::Sprite* plate = Place::sprite(context().resources(), this, "select_button.png",
                                                {0.5f, 0.5f}, row, 10))
        plate->setColor(Palette::kMarked);
      putCellText("selected", Palette::kBlack, at);
    } else {
      Place::button(
          context().resources(), this, "select_button.png", food,
          [this](engine::Node* s) { changeFood(s); }, row, 10);
      putCellText("change", Palette::kBlack, at);
    }
    Place::button(
        context().resources(), this, "pic_button_m.png", food,
        [this](engine::Node* s) { showFood(s); }, at, 10);
    return;
  }
  // Nothing in an undeveloped perfume's cell reacts to taps.
  for (auto [image, place] :
       {std::pair{"pic_button_m.png", at}, std::pair{"select_button.png", row}})
    if (engine::Sprite* plate =
            Place::sprite(context().resources(), this, image, {0.5f, 0.5f}, place, 10))
      plate->setColor(Palette::kPressedTint);
  putCellText("not_developed", Palette::kBlack, at);
}

void ChangeFoodLayer::startTutorial() {
  // Cells count from 0, so perfume 2 is cell 1.
  if (tutorial_ == tutorial::kSetPerfume) pointArrow(arrowAbove(kTutorialFood - 1));
}

void ChangeFoodLayer::toPage(int page) const {
  Navigator::toChangeFood(context(), page);
}

const char* ChangeFoodLayer::hintKey() const {
  return "touch_No.002";
}

void ChangeFoodLayer::changeFood(engine::Node* sender) {
  context().sound().playButton();
  resetIdle();
  // The step moves on only from kSetPerfume; a change made at another time leaves the tutorial's
  // progress alone.
  if (tutorial_ == tutorial::kSetPerfume) saveTutorialStep(tutorial::kPerfumeSet);
  context().saved().saveFood(sender->getTag());
  offerInterstitial();
  Navigator::toField(context());
}

void ChangeFoodLayer::showFood(engine::Node* sender) {
  context().sound().playButton();
  resetIdle();
  int food = sender->getTag();
  // During the tutorial only perfume 2 opens, and only in the kSetPerfume step; other presses go
  // to toTutorial.
  if (isTutorialOver() || (tutorial_ == tutorial::kSetPerfume && food == kTutorialFood))
    Navigator::toFoodDetail(context(), food);
  else
    toTutorial();
}
