// The field's side of the tutorial: its lesson pages, the hints for buttons
// that are not allowed yet, and the bobbing arrow. The step is saved in the
// store; the field keeps its own copy, which alone holds the closing pages'
// steps 1375 to 1390.
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "scenes/field/GameLayer.h"
#include "services/Helper.h"
#include "services/LocalizedString.h"

namespace {
constexpr int kHintType = 9999;
}  // namespace

void GameLayer::saveStep(int step) {
  tutorial_ = step;
  Helper::saveTutorial(step);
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
  switch (type) {
    case 0:
      saveStep(100);
      break;
    case 600:
      saveStep(700);
      break;
    // The closing pages move on in the field's copy only: after a restart
    // they start again from the first of them.
    case 1370:
      tutorial_ = 1375;
      break;
    case 1375:
      tutorial_ = 1380;
      break;
    case 1380:
      tutorial_ = 1385;
      break;
    case 1385:
      tutorial_ = 1390;
      break;
    case 1390:
      saveStep(Helper::kTutorialEnd);
      // The finished tutorial starts on a fresh field with its full menus.
      engine::Director::getInstance()->replaceScene(sceneWithInt(Helper::getBackground()), 0.3f);
      break;
    default:
      break;
  }
}

void GameLayer::openLessons() {
  if (getModal()) return;
  switch (tutorial_) {
    case 0:
      openLesson(0, "tutorial1");
      break;
    case 100:
      openLesson(200, "tutorial2");
      saveStep(200);
      break;
    case 600:
      openLesson(600, "tutorial5");
      break;
    case 700:
      openLesson(800, "tutorial6");
      saveStep(800);
      break;
    case 1330:
      openLesson(1370, "tutorial11");
      break;
    case 1375:
      openLesson(1375, "tutorial12");
      break;
    case 1380:
      openLesson(1380, "tutorial13");
      break;
    case 1385:
      openLesson(1385, "tutorial14");
      break;
    case 1390:
      openLesson(1390, "tutorial15");
      break;
    default:
      break;
  }
}

void GameLayer::lessonsOnEmptyField() {
  if (tutorial_ == 400) {
    showArrow(70, bottomBlank_ + 170);
    saveStep(500);
    if (!getModal()) openLesson(500, "tutorial4");
  } else if (tutorial_ == 1000) {
    showArrow(200, bottomBlank_ + 170);
    saveStep(1100);
    if (!getModal()) openLesson(1100, "tutorial7");
  }
}

void GameLayer::toTutorial() {
  if (getModal()) return;
  const char* hint = nullptr;
  if (tutorial_ <= 400 || (tutorial_ >= 600 && tutorial_ <= 1000))
    hint = "clear_all";
  else if (tutorial_ == 500)
    hint = "please_change_perfume";
  else if (tutorial_ >= 1100 && tutorial_ <= 1300)
    hint = "please_develop_perfume";
  if (hint) addModal(kHintType, "", LocalizedString(hint, ""), {"OK"});
}
