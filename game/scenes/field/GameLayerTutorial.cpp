// The field's side of the tutorial: its lesson pages, the hints for buttons
// that are not allowed yet, and the bobbing arrow. The step is saved in the
// store; the field keeps its own copy, which alone holds the closing pages'
// steps.
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "scenes/Navigator.h"
#include "scenes/field/GameLayer.h"
#include "services/Helper.h"
#include "services/LocalizedString.h"
#include "services/TutorialStep.h"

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
    {kCollect, GameLayer::kChangePerfumeArrowX, kSetPerfume, kChangePerfumePage, "tutorial4"},
    {kCollectAgain, GameLayer::kDevelopPerfumeArrowX, kLevelUp, kDevelopPerfumePage, "tutorial7"},
};

}  // namespace

void GameLayer::saveStep(int step) {
  sim_->saveStep(step);
}

void GameLayer::openLesson(int type, const char* key) {
  addModal(type, LocalizedString("how_to_play", ""), LocalizedString(key, ""), {"OK"});
}

void GameLayer::showArrow(float x, float y) {
  if (!arrow_) return;
  arrow_->setPosition(x, y);
  arrow_->setVisible(true);
  bobCount_ = 0;
}

void GameLayer::onModalChoice(int type, int) {
  for (const Lesson& lesson : kLessons) {
    if (lesson.kind != type) continue;
    switch (lesson.onClose) {
      case OnClose::kNothing:
        break;
      case OnClose::kFieldOnly:
        sim_->setStep(lesson.next);
        break;
      case OnClose::kSave:
        saveStep(lesson.next);
        break;
    }
    // The finished tutorial starts on a fresh field with its full menus.
    if (lesson.next == kEnd) Navigator::toField();
    return;
  }
}

void GameLayer::openLessons() {
  if (getModal()) return;
  for (const Lesson& lesson : kLessons) {
    if (lesson.at != sim_->step()) continue;
    openLesson(lesson.kind, lesson.text);
    if (lesson.savedOnOpen != lesson.at) saveStep(lesson.savedOnOpen);
    return;
  }
}

void GameLayer::lessonsOnEmptyField() {
  for (const EmptyFieldLesson& lesson : kEmptyFieldLessons) {
    if (lesson.at != sim_->step()) continue;
    showArrow(lesson.arrowX, bottomBlank_ + kMenuArrowDy);
    saveStep(lesson.next);
    if (!getModal()) openLesson(lesson.kind, lesson.text);
    return;
  }
}

void GameLayer::toTutorial() {
  if (getModal()) return;
  const char* hint = nullptr;
  if (sim_->step() <= kCollect || (sim_->step() >= kPerfumeSet && sim_->step() <= kCollectAgain))
    hint = "clear_all";
  else if (sim_->step() == kSetPerfume)
    hint = "please_change_perfume";
  else if (sim_->step() >= kLevelUp && sim_->step() <= kDevelop)
    hint = "please_develop_perfume";
  if (hint) addModal(kHint, "", LocalizedString(hint, ""), {"OK"});
}
