#include "scenes/field/FieldTutorial.h"

#include <utility>

#include "engine/Sprite.h"
#include "scenes/Navigator.h"
#include "scenes/field/FieldSimulation.h"
#include "services/Helper.h"
#include "services/TutorialStep.h"
#include "ui/ModalHostLayer.h"

namespace {

using namespace tutorial;

// What closing a lesson does to the step.
enum class OnClose {
  kNothing,
  // The closing pages move on in the field's copy only: after a restart they
  // start again from the first of them.
  kFieldOnly,
  kSave,
};

// The lessons the field opens when it finds their step, while no dialog is
// up. Opening one may save the step it leads to at once.
struct Lesson {
  Step at;
  Dialog kind;
  const char* text;
  Step savedOnOpen;
  OnClose onClose;
  Step next;
};
constexpr Lesson kLessons[] = {
    {kWelcome, kWelcomePage, "tutorial1", kWelcome, OnClose::kSave, kHowToBreak},
    {kHowToBreak, kBreakPage, "tutorial2", kBreak, OnClose::kNothing, kBreak},
    {kPerfumeSet, kPerfumeSetPage, "tutorial5", kPerfumeSet, OnClose::kSave, kHowToBreakAgain},
    {kHowToBreakAgain, kBreakAgainPage, "tutorial6", kBreakAgain, OnClose::kNothing, kBreakAgain},
    {kSetNewPerfume, kClosingPage1, "tutorial11", kSetNewPerfume, OnClose::kFieldOnly, kClosing2},
    {kClosing2, kClosingPage2, "tutorial12", kClosing2, OnClose::kFieldOnly, kClosing3},
    {kClosing3, kClosingPage3, "tutorial13", kClosing3, OnClose::kFieldOnly, kClosing4},
    {kClosing4, kClosingPage4, "tutorial14", kClosing4, OnClose::kFieldOnly, kClosing5},
    {kClosing5, kClosingPage5, "tutorial15", kClosing5, OnClose::kSave, kEnd},
};

// The lessons an empty field opens, with the arrow on the main-menu item
// they lead to.
struct EmptyFieldLesson {
  Step at;
  float arrowX;
  Step next;
  Dialog kind;
  const char* text;
};
constexpr EmptyFieldLesson kEmptyFieldLessons[] = {
    {kCollect, FieldTutorial::kChangePerfumeArrowX, kSetPerfume, kChangePerfumePage, "tutorial4"},
    {kCollectAgain, FieldTutorial::kDevelopPerfumeArrowX, kLevelUp, kDevelopPerfumePage,
     "tutorial7"},
};

// The steps at which the develop-perfume item is the one to press.
bool developing(int step) {
  return step >= kLevelUp && step <= kDevelop;
}

}  // namespace

bool FieldTutorial::takesFieldTaps(int step) {
  return step != kWelcome && step != kHowToBreak && step != kPerfumeSet && step != kHowToBreakAgain;
}

bool FieldTutorial::allowsMenu(int step, int tag) {
  if (step == kEnd) return true;
  if (tag == 0) return step == kSetPerfume;
  if (tag == 1) return developing(step);
  return false;
}

const char* FieldTutorial::hintFor(int step) {
  if (step <= kCollect || (step >= kPerfumeSet && step <= kCollectAgain)) return "clear_all";
  if (step == kSetPerfume) return "please_change_perfume";
  if (developing(step)) return "please_develop_perfume";
  return nullptr;
}

void FieldTutorial::build(ModalHostLayer* layer, FieldSimulation* sim, float bottomBlank) {
  layer_ = layer;
  sim_ = sim;
  bottomBlank_ = bottomBlank;
  auto arrow = engine::Sprite::create(layer->context().resources(), "arrow.png");
  if (!arrow) return;
  arrow->setPosition(70, bottomBlank + 230);
  arrow->setVisible(false);
  arrow->setName("arrow");
  arrow_ = layer->addChild(std::move(arrow), 505);
  bobCount_ = -1;
  if (sim->step() == kSetPerfume) showArrow(kChangePerfumeArrowX, bottomBlank + kMenuArrowDy);
  if (developing(sim->step())) showArrow(kDevelopPerfumeArrowX, bottomBlank + kMenuArrowDy);
  // The development list is where the step after the back button is taught.
  if (sim->step() == kBackToList) sim->saveStep(kDevelop);
}

void FieldTutorial::stepArrow() {
  if (bobCount_ < 0 || !arrow_) return;
  bobCount_ = bobCount_ >= kBobPeriod ? 1 : bobCount_ + 1;
  float dy = kBobPeriod / 2 >= bobCount_ ? 2 : -2;
  arrow_->setPositionY(arrow_->getPositionY() + dy);
}

void FieldTutorial::openLesson(int type, const char* key) {
  layer_->addModal(type, layer_->context().text("how_to_play"), layer_->context().text(key),
                   {"OK"});
}

void FieldTutorial::showArrow(float x, float y) {
  if (!arrow_) return;
  arrow_->setPosition(x, y);
  arrow_->setVisible(true);
  bobCount_ = 0;
}

void FieldTutorial::closed(int type) {
  for (const Lesson& lesson : kLessons) {
    if (lesson.kind != type) continue;
    switch (lesson.onClose) {
      case OnClose::kNothing:
        break;
      case OnClose::kFieldOnly:
        sim_->setStep(lesson.next);
        break;
      case OnClose::kSave:
        sim_->saveStep(lesson.next);
        break;
    }
    // The finished tutorial starts on a fresh field with its full menus.
    if (lesson.next == kEnd) Navigator::toField(layer_->context());
    return;
  }
}

void FieldTutorial::openLessons() {
  if (layer_->getModal()) return;
  for (const Lesson& lesson : kLessons) {
    if (lesson.at != sim_->step()) continue;
    openLesson(lesson.kind, lesson.text);
    if (lesson.savedOnOpen != lesson.at) sim_->saveStep(lesson.savedOnOpen);
    return;
  }
}

void FieldTutorial::lessonsOnEmptyField() {
  for (const EmptyFieldLesson& lesson : kEmptyFieldLessons) {
    if (lesson.at != sim_->step()) continue;
    showArrow(lesson.arrowX, bottomBlank_ + kMenuArrowDy);
    sim_->saveStep(lesson.next);
    if (!layer_->getModal()) openLesson(lesson.kind, lesson.text);
    return;
  }
}

void FieldTutorial::stepReached(int step) {
  if (step == kFirstEgg && !layer_->getModal()) openLesson(kEggPage, "tutorial3");
}

void FieldTutorial::hint() {
  if (layer_->getModal()) return;
  if (const char* key = hintFor(sim_->step()))
    layer_->addModal(kHint, "", layer_->context().text(key), {"OK"});
}
