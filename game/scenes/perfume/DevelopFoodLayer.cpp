/*
 * Shows a paged list of perfumes whose cells lead to the detail screen, where developing and
 * levelling up take place. Two tutorial steps have a lesson in a small table, and the dialog, the
 * arrow, the hint and the one perfume that may be opened are all taken from it. The lookup by the
 * current step gives null outside those steps, so its users test for that.
 */
#include "scenes/perfume/DevelopFoodLayer.h"

#include "scenes/Navigator.h"
#include "services/Helper.h"
#include "services/LastLayer.h"
#include "services/TutorialStep.h"
#include "ui/Palette.h"
#include "ui/Place.h"
#include "ui/SceneHolding.h"

namespace {

// The two lessons of this list: level perfume 1 up, then develop perfume 3.
struct Lesson {
  tutorial::Step step;
  tutorial::Dialog kind;
  int food;
  const char* text;
  const char* hint;
};
// One row serves a whole lesson: startTutorial takes the dialog and the arrow's cell from it,
// hintKey the hint, and showFood the perfume let through.
constexpr Lesson kLessons[] = {
    {tutorial::kLevelUp, tutorial::kLevelUpPage, 1, "tutorial8", "touch_No.001"},
    {tutorial::kDevelop, tutorial::kDevelopPage, 3, "tutorial9", "touch_No.003"},
};

const Lesson* lessonAt(int step) {
  for (const Lesson& lesson : kLessons)
    if (lesson.step == step) return &lesson;
  return nullptr;
}

constexpr engine::Color3B kReady = Palette::kAlert;

}  // namespace

std::unique_ptr<engine::Scene> DevelopFoodLayer::sceneWithInt(const GameContext& context,
                                                              int page) {
  return ui::sceneHolding(createWithInt(context, page));
}

std::unique_ptr<DevelopFoodLayer> DevelopFoodLayer::createScene(const GameContext& context) {
  return std::make_unique<DevelopFoodLayer>(context);
}

std::unique_ptr<DevelopFoodLayer> DevelopFoodLayer::createWithInt(const GameContext& context,
                                                                  int page) {
  return createBuilt<DevelopFoodLayer>(context, page);
}

DevelopFoodLayer* DevelopFoodLayer::initWithInt(int page) {
  buildList(page, {"DevelopFoodLayer", "develop_perfume_sign", "develop_perfume_desc"});
  return this;
}

void DevelopFoodLayer::rememberPage(int page) {
  context().saved().saveDevelopFoodPage(page);
  // The detail screen reads this mark: coming from here it offers development or a level-up, and
  // its Back button returns to the page saved above.
  context().saved().saveLastLayer(lastLayer::kPerfumeDetail, lastLayer::kFromDevelopFood);
}

// Picture and button share one handler, so a press on either opens the detail. The caption follows
// the level: 0 reads as develop, anything higher as level up.
void DevelopFoodLayer::putCell(int food, int level, engine::Vec2 at) {
  auto show = [this](engine::Node* s) { showFood(s); };
  Place::button(context().resources(), this, "pic_button_m.png", food, show, at, 10);
  Place::button(context().resources(), this, "select_button.png", food, show,
                {at.x, at.y - kButtonRowDrop}, 10);
  if (level > 0)
    putCellText("level_up", Helper::canLevelUp(food) ? kReady : Palette::kBlack, at);
  else
    putCellText("develop", Helper::canDevelop(food) ? kReady : Palette::kBlack, at);
}

void DevelopFoodLayer::startTutorial() {
  const Lesson* lesson = lessonAt(tutorial_);
  if (!lesson) return;
  // A dialog already open is left in place and no second one is added, but the arrow is still
  // pointed.
  if (!getModal()) addModal(lesson->kind, text("how_to_play"), text(lesson->text), {text("OK")});
  // Perfume 3 is cell 2, since cells count from 0.
  pointArrow(arrowAbove(lesson->food - 1));
}

void DevelopFoodLayer::toPage(int page) const {
  Navigator::toDevelopFood(context(), page);
}

const char* DevelopFoodLayer::hintKey() const {
  const Lesson* lesson = lessonAt(tutorial_);
  return lesson ? lesson->hint : nullptr;
}

void DevelopFoodLayer::showFood(engine::Node* sender) {
  context().sound().playButton();
  resetIdle();
  int food = sender->getTag();
  const Lesson* lesson = lessonAt(tutorial_);
  // While the tutorial runs, a perfume opens only if it is the one of the current lesson; in a
  // step without a lesson none does.
  if (isTutorialOver() || (lesson && lesson->food == food))
    Navigator::toFoodDetail(context(), food);
  else
    toTutorial();
}
