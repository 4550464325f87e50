// The sky on its own: when it reads the clock, when it says the shown time
// changed, and the fade it starts between parts of the day.
#include "FieldTestBase.h"
#include "scenes/field/FieldSky.h"

namespace {

class FieldSkyTest : public FieldTestBase {
 protected:
  // The sky opened at `at` seconds after midnight, on a layer of its own.
  FieldSky open(int64_t at) {
    runtime->setNow(kMidnight + at);
    FieldSky sky;
    sky.build(Helper::context(), layer.get(), {640, 1136}, 0);
    return sky;
  }
  std::unique_ptr<engine::Node> layer = engine::Node::create();
};

struct ClockStep {
  const char* what;
  int64_t opened;  // seconds after midnight
  int64_t later;
  bool changed;
  int fade;
};

TEST_F(FieldSkyTest, SaysTheShownTimeChangedOnlyForANewMinuteAndFadesOnlyForANewDayPart) {
  const ClockStep cases[] = {
      {"the same second", 9 * 3600, 9 * 3600, false, 0},
      {"a second within the minute", 9 * 3600, 9 * 3600 + 1, false, 0},
      {"the next minute", 9 * 3600 + 59, 9 * 3600 + 60, true, 0},
      {"morning to noon", 11 * 3600 - 1, 11 * 3600, true, 255},
      {"night to morning", 4 * 3600 - 1, 4 * 3600, true, 255},
      {"evening to night", 19 * 3600 - 1, 19 * 3600, true, 255},
  };
  for (const ClockStep& c : cases) {
    FieldSky sky = open(c.opened);
    runtime->setNow(kMidnight + c.later);
    EXPECT_EQ(sky.step(), c.changed) << c.what;
    EXPECT_EQ(sky.fade(), c.fade) << c.what;
  }
}

TEST_F(FieldSkyTest, WhileTheOldSkyFadesTheClockIsNotRead) {
  FieldSky sky = open(11 * 3600 - 1);
  runtime->setNow(kMidnight + 11 * 3600);
  ASSERT_TRUE(sky.step());
  runtime->setNow(kMidnight + 11 * 3600 + 60);
  for (int i = 0; i < 255; ++i) ASSERT_FALSE(sky.step()) << i;
  EXPECT_EQ(sky.now().minute, 0);
  EXPECT_EQ(sky.fade(), 0);
  // The fade over, the next frame reads the minute it missed.
  EXPECT_TRUE(sky.step());
  EXPECT_EQ(sky.now().minute, 1);
}

}  // namespace
