// The tutorial on the field: lessons, the steps they save, the puffs the
// lessons decide, the arrow and the hints for buttons not allowed yet.
#include <string>

#include "FieldTestBase.h"
#include "services/LocalizedString.h"

namespace {

class FieldTutorialTest : public FieldTestBase {
 protected:
  // A new game at the given step: nothing on the field, the visit clock at 0.
  GameLayer* newGameAt(int step) {
    Helper::saveTutorial(step);
    Helper::saveLastTimeInfo(0);
    return build();
  }
  static std::string lesson(const char* key) { return LocalizedString(key, ""); }
  // Frames until a dialog is open, at most n.
  void untilModal(int n = 60) {
    for (int f = 0; f < n && !field()->getModal(); ++f) frame();
  }
  // Breaks the lowest visitor standing inside the field into a puff.
  int breakOne() {
    int i = -1;
    for (int f = 0; f < 600 && i < 0; ++f) {
      i = tappableSlot();
      if (i < 0 || chara(i)->getStatus() != 1) {
        i = -1;
        frame();
      }
    }
    EXPECT_GE(i, 0);
    if (i < 0) return i;
    engine::Sprite* s = field()->getSlot(i);
    tap({s->getPositionX(), s->getPositionY() + 4});
    tap({s->getPositionX(), s->getPositionY() + 4});
    EXPECT_EQ(chara(i)->getStatus(), 3);
    return i;
  }
  int totalHave() const {
    int n = 0;
    for (int c = 1; c <= Helper::getMaxCharaNum(); ++c) n += Helper::getHave(c);
    return n;
  }
};

TEST_F(FieldTutorialTest, ANewGameTakesThePlayerFromTheFirstLessonToThePerfumeButton) {
  GameLayer* g = newGameAt(0);
  frame();
  EXPECT_EQ(modalMessage(), lesson("tutorial1"));
  EXPECT_EQ(g->getModal()->getType(), 0);
  closeModal();
  untilModal();
  // Closing the first lesson went to step 100, which opens the second and saves 200.
  EXPECT_EQ(modalMessage(), lesson("tutorial2"));
  EXPECT_EQ(g->getModal()->getType(), 200);
  EXPECT_EQ(Helper::getTutorial(), 200);
  EXPECT_EQ(visibleSlots(), 0);
  closeModal();

  // Step 200: the field fills at once.
  frame();
  EXPECT_EQ(visibleSlots(), 15);
  int first = breakOne();
  EXPECT_EQ(Helper::getTutorial(), 300);
  EXPECT_EQ(modalMessage(), lesson("tutorial3"));
  closeModal();
  // The first puff always leaves an egg.
  frame(32);
  EXPECT_EQ(chara(first)->getStatus(), 5);
  EXPECT_EQ(Helper::getTutorial(), 400);

  // Step 400: every other puff leaves a coin and nobody new comes.
  ASSERT_TRUE(clearField());
  frame();
  EXPECT_EQ(Helper::getSavedCoin(), 14 * 10);
  EXPECT_EQ(totalHave(), 1);
  EXPECT_EQ(Helper::getTutorial(), 500);
  EXPECT_EQ(g->getTutorialStep(), 500);
  untilModal();
  EXPECT_EQ(modalMessage(), lesson("tutorial4"));
  engine::Node* arrow = named("arrow");
  EXPECT_TRUE(arrow->isVisible());
  EXPECT_FLOAT_EQ(arrow->getPositionX(), 70);
  closeModal();
  EXPECT_EQ(Helper::getTutorial(), 500);
  frame(60 * 30);
  EXPECT_EQ(visibleSlots(), 0);
}

TEST_F(FieldTutorialTest, AfterTheNewPerfumeTheFieldTeachesEggsThenPointsAtDevelopment) {
  GameLayer* g = newGameAt(600);
  frame();
  EXPECT_EQ(modalMessage(), lesson("tutorial5"));
  closeModal();
  untilModal();
  // Closing it went to step 700, which opens the next lesson and saves 800.
  EXPECT_EQ(modalMessage(), lesson("tutorial6"));
  EXPECT_EQ(g->getModal()->getType(), 800);
  EXPECT_EQ(Helper::getTutorial(), 800);
  closeModal();

  frame();
  EXPECT_EQ(visibleSlots(), 15);
  int first = breakOne();
  EXPECT_EQ(Helper::getTutorial(), 900);
  EXPECT_EQ(g->getModal(), nullptr);
  frame(32);
  EXPECT_EQ(chara(first)->getStatus(), 5);
  EXPECT_EQ(Helper::getTutorial(), 1000);
  ASSERT_TRUE(clearField());
  frame();
  EXPECT_EQ(totalHave(), 1);
  EXPECT_EQ(Helper::getTutorial(), 1100);
  untilModal();
  EXPECT_EQ(modalMessage(), lesson("tutorial7"));
  EXPECT_FLOAT_EQ(named("arrow")->getPositionX(), 200);
  EXPECT_TRUE(named("arrow")->isVisible());
}

TEST_F(FieldTutorialTest, TheClosingPagesEndTheTutorialOnAFreshField) {
  GameLayer* g = newGameAt(1330);
  const char* pages[] = {"tutorial11", "tutorial12", "tutorial13", "tutorial14", "tutorial15"};
  const int steps[] = {1375, 1380, 1385, 1390};
  for (int p = 0; p < 5; ++p) {
    untilModal();
    ASSERT_EQ(modalMessage(), lesson(pages[p])) << p;
    closeModal();
    if (p < 4) {
      EXPECT_EQ(g->getTutorialStep(), steps[p]);
      // Only the field knows: a restart begins the closing pages again.
      EXPECT_EQ(Helper::getTutorial(), 1330);
    }
  }
  EXPECT_EQ(Helper::getTutorial(), 1500);
  frame(30);
  GameLayer* fresh = field();
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, g);
  EXPECT_EQ(fresh->getTutorialStep(), 1500);
  EXPECT_NE(named("mini_share"), nullptr);
  EXPECT_TRUE(named("camera")->isVisible());
  frame();
  EXPECT_EQ(fresh->getModal(), nullptr);
}

TEST_F(FieldTutorialTest, ARestartDuringTheClosingPagesStartsThemAgain) {
  newGameAt(1330);
  untilModal();
  closeModal();
  untilModal();
  EXPECT_EQ(modalMessage(), lesson("tutorial12"));
  build();
  untilModal();
  EXPECT_EQ(modalMessage(), lesson("tutorial11"));
}

struct ArrowCase {
  int step;
  float x;
  int saved;
};

TEST_F(FieldTutorialTest, AFieldBuiltMidTutorialPointsTheArrowAndBobsIt) {
  for (ArrowCase c : {ArrowCase{500, 70, 500}, ArrowCase{1100, 200, 1100},
                      ArrowCase{1200, 200, 1300}, ArrowCase{1300, 200, 1300}}) {
    Helper::saveTutorial(c.step);
    build();
    engine::Node* arrow = named("arrow");
    EXPECT_TRUE(arrow->isVisible()) << c.step;
    EXPECT_EQ(arrow->getPosition(), engine::Vec2(c.x, 170)) << c.step;
    EXPECT_EQ(Helper::getTutorial(), c.saved);
    frame(25);
    EXPECT_FLOAT_EQ(arrow->getPositionY(), 220) << c.step;
    frame(25);
    EXPECT_FLOAT_EQ(arrow->getPositionY(), 170) << c.step;
    frame();
    EXPECT_FLOAT_EQ(arrow->getPositionY(), 172) << c.step;
  }
  Helper::saveTutorial(1500);
  build();
  EXPECT_FALSE(named("arrow")->isVisible());
}

struct HintCase {
  int step;
  const char* button;
  const char* hint;  // null: the button is allowed (where it leads is tested with the controls)
};

TEST_F(FieldTutorialTest, ButtonsTheTutorialDoesNotAllowYetOpenAHint) {
  const HintCase cases[] = {
      {300, "collection", "clear_all"},
      {300, "change_perfume", "clear_all"},
      {500, "change_perfume", nullptr},
      {500, "develop_perfume", "please_change_perfume"},
      {800, "setting", "clear_all"},
      {1100, "develop_perfume", nullptr},
      {1100, "change_perfume", "please_develop_perfume"},
      {1300, "play", "please_develop_perfume"},
      {1300, "develop_perfume", nullptr},
      {1500, "collection", nullptr},
  };
  for (const HintCase& c : cases) {
    Helper::saveTutorial(c.step);
    build();
    frame();
    int before = plays("button");
    tap(centre(named(c.button)));
    frame();
    EXPECT_EQ(plays("button"), before + 1) << c.step << " " << c.button;
    if (c.hint) {
      ASSERT_NE(field()->getModal(), nullptr) << c.step << " " << c.button;
      EXPECT_EQ(field()->getModal()->getType(), 9999);
      EXPECT_EQ(modalMessage(), lesson(c.hint)) << c.step << " " << c.button;
      closeModal();
      EXPECT_EQ(field()->getTutorialStep(), c.step);
    } else {
      EXPECT_EQ(field()->getModal(), nullptr) << c.step << " " << c.button;
    }
  }
}

TEST_F(FieldTutorialTest, TheMiniMenuBeforeTheEndOnlyHints) {
  Helper::saveTutorial(1000);
  saveSlot(0, 1, 4);  // a busy field: no lesson
  Helper::saveNewAppId("org.example.next");
  GameLayer* g = build();
  frame();
  engine::Node* item = named("develop_perfume");
  item->setTag(0);  // "recommend" is tag 0 of the mini menu
  g->selectMiniMenu(item);
  frame();
  EXPECT_EQ(modalMessage(), lesson("clear_all"));
  EXPECT_EQ(hostCalls("toStore"), 0);
}

TEST_F(FieldTutorialTest, TapsDuringTheTalkingLessonsAreNotKept) {
  saveSlot(0, 1, 1);
  Helper::saveTutorial(0);
  build();
  put(0, 300, 400);
  tap({300, 450});
  closeModal();
  untilModal();
  closeModal();
  frame();
  EXPECT_EQ(Helper::getTutorial(), 200);
  EXPECT_EQ(chara(0)->getStatus(), 1);
}

}  // namespace
