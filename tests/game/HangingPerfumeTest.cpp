// The hanging perfume on its own: how it swings with the tilt.
#include "FieldTestBase.h"
#include "scenes/field/HangingPerfume.h"

namespace {

// Feeds runs of tilt readings to a newly built perfume and checks the final angle and the holder's
// sideways shift.
class HangingPerfumeTest : public FieldTestBase {};

struct Swing {
  const char* what;
  std::vector<double> tilts;
  double angle;
};

TEST_F(HangingPerfumeTest, EasesHalfwayTowardsFortyFiveDegreesAgainstTheTilt) {
  // Each reading halves the gap to -45 times the tilt, so three full rights give -22.5, -33.75,
  // then -39.375.
  const Swing cases[] = {
      {"level", {0}, 0},
      {"half right", {0.5}, -11.25},
      {"full left", {-1}, 22.5},
      {"past full right counts as full", {3}, -22.5},
      {"held right", {1, 1, 1}, -39.375},
      {"right then level", {1, 0}, -11.25},
  };
  for (const Swing& c : cases) {
    // Built anew for each case, because the angle carries over from one reading to the next.
    std::unique_ptr<engine::Node> curtain = engine::Node::create();
    HangingPerfume perfume;
    perfume.build(Helper::context(), curtain.get(), {640, 1136}, 0, 1);
    for (double x : c.tilts) perfume.tilt(x);
    EXPECT_DOUBLE_EQ(perfume.angle(), c.angle) << c.what;
    engine::Node* holder = find(curtain.get(), "food_holder");
    ASSERT_NE(holder, nullptr);
    // The holder moves 1.5 units per degree from x 94: at 22.5 degrees it stands at 127.75.
    EXPECT_FLOAT_EQ(holder->getPositionX(), static_cast<float>(94 + 1.5 * c.angle)) << c.what;
  }
}

}  // namespace
