// The field's tutorial rules on their own: which steps take taps on the
// field, which main-menu items each step allows, the hint for the rest, and
// the arrow's bob.
#include "FieldTestBase.h"
#include "scenes/field/FieldTutorial.h"
#include "services/TutorialStep.h"

namespace {

using namespace tutorial;

struct StepRules {
  int step;
  bool taps;
  // Main-menu items 0..4: change perfume, develop perfume, collection, play,
  // setting.
  const char* allowed;
  const char* hint;
};

TEST(FieldTutorialRulesTest, EachStepAllowsItsTapsAndItemsAndHintsAtTheRest) {
  const StepRules cases[] = {
      {kWelcome, false, ".....", "clear_all"},
      {kHowToBreak, false, ".....", "clear_all"},
      {kBreak, true, ".....", "clear_all"},
      {kCollect, true, ".....", "clear_all"},
      {kSetPerfume, true, "x....", "please_change_perfume"},
      {kPerfumeSet, false, ".....", "clear_all"},
      {kHowToBreakAgain, false, ".....", "clear_all"},
      {kCollectAgain, true, ".....", "clear_all"},
      {kLevelUp, true, ".x...", "please_develop_perfume"},
      {kBackToList, true, ".x...", "please_develop_perfume"},
      {kDevelop, true, ".x...", "please_develop_perfume"},
      {kSetNewPerfume, true, ".....", nullptr},
      {kClosing5, true, ".....", nullptr},
      {kEnd, true, "xxxxx", nullptr},
  };
  for (const StepRules& c : cases) {
    EXPECT_EQ(FieldTutorial::takesFieldTaps(c.step), c.taps) << c.step;
    std::string allowed;
    for (int tag = 0; tag < 5; ++tag) allowed += FieldTutorial::allowsMenu(c.step, tag) ? 'x' : '.';
    EXPECT_EQ(allowed, c.allowed) << c.step;
    const char* hint = FieldTutorial::hintFor(c.step);
    EXPECT_STREQ(hint ? hint : "", c.hint ? c.hint : "") << c.step;
  }
}

class FieldTutorialArrowTest : public FieldTestBase {};

TEST_F(FieldTutorialArrowTest, TheArrowBobsTwoUnitsAFrameUpForHalfOfFiftyFramesThenDown) {
  for (int step : {int{kSetPerfume}, int{kEnd}}) {
    Helper::saveTutorial(step);
    auto layer = std::make_unique<ModalHostLayer>(Helper::context());
    FieldSimulation sim(GameContext(*d), 0);
    FieldTutorial tutorial;
    tutorial.build(layer.get(), &sim, 0);
    engine::Node* arrow = find(layer.get(), "arrow");
    ASSERT_NE(arrow, nullptr);
    std::vector<float> ys;
    for (int f = 0; f < 51; ++f) {
      tutorial.stepArrow();
      ys.push_back(arrow->getPositionY());
    }
    if (step == kEnd) {
      // No item to point at: the arrow stays hidden and still.
      EXPECT_FALSE(arrow->isVisible());
      EXPECT_EQ(ys.back(), 230);
      continue;
    }
    EXPECT_TRUE(arrow->isVisible());
    EXPECT_FLOAT_EQ(arrow->getPositionX(), FieldTutorial::kChangePerfumeArrowX);
    EXPECT_FLOAT_EQ(ys[0], 172);
    EXPECT_FLOAT_EQ(ys[24], 220);
    EXPECT_FLOAT_EQ(ys[25], 218);
    EXPECT_FLOAT_EQ(ys[49], 170);
    // A new bob begins where the first one started.
    EXPECT_FLOAT_EQ(ys[50], 172);
  }
}

}  // namespace
