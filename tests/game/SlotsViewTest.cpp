// The slots' view on its own: what a slot's reading does to its sprites, and
// that a walker's next frame hands on its place alone.
#include "FieldTestBase.h"
#include "scenes/field/SlotsView.h"

namespace {

// Builds the view on a bare node with a simulation of its own. The tests write the slots directly
// and call drawSlot or order themselves, so no simulation step changes a slot in between.
class SlotsViewTest : public FieldTestBase {
 protected:
  void SetUp() override {
    FieldTestBase::SetUp();
    simulation = std::make_unique<FieldSimulation>(GameContext(*d), 0);
    view.build(Helper::context(), layer.get(), simulation.get());
  }
  CharaSprite* charaOf(int i) const {
    // The monster's sprite is the child with tag 1 of its slot's shadow, so it moves with the
    // shadow and its scale multiplies with the shadow's.
    return static_cast<CharaSprite*>(view.shadow(i)->getChildByTag(1));
  }
  std::unique_ptr<engine::Node> layer = engine::Node::create();
  std::unique_ptr<FieldSimulation> simulation;
  FieldSimulation& sim() { return *simulation; }
  // Declared after the layer and the simulation it was given as plain pointers, so it is destroyed
  // before them.
  SlotsView view;
};

// One reading and its look. The size scales the shadow, and charaScale the monster inside it: a
// flying child of size 2 ends up at 2 x 0.5 = 1.
struct Drawn {
  SlotState state;
  int size;
  bool facingLeft;
  float charaScale;
};

TEST_F(SlotsViewTest, ASlotsReadingSizesTurnsAndNamesItsSprites) {
  const Drawn cases[] = {
      {SlotState::kWalking, 1, false, 1},    {SlotState::kWalking, 2, true, 1},
      {SlotState::kCoin, 3, false, 1},       {SlotState::kEgg, 1, true, 1},
      {SlotState::kChild, 1, false, 0.5f},   {SlotState::kChildFlying, 2, true, 0.5f},
      {SlotState::kCoinFlying, 1, false, 1},
  };
  for (const Drawn& c : cases) {
    // The rows reuse one slot, so each draw must also undo the flip and scale left by the row
    // before.
    FieldSlot& s = sim().slot(3);
    s.shown = true;
    s.x = 100;
    s.y = 300;
    s.state = c.state;
    s.size = c.size;
    s.facingLeft = c.facingLeft;
    s.chara = 7;
    s.rank = 2;
    view.drawSlot(3);
    engine::Sprite* shadow = view.shadow(3);
    CharaSprite* chara = charaOf(3);
    int state = static_cast<int>(c.state);
    EXPECT_TRUE(shadow->isVisible()) << state;
    EXPECT_FLOAT_EQ(shadow->getScale(), static_cast<float>(c.size)) << state;
    EXPECT_FLOAT_EQ(chara->getScale(), c.charaScale) << state;
    EXPECT_EQ(chara->isFlippedX(), c.facingLeft) << state;
    EXPECT_EQ(chara->getStatus(), state);
    EXPECT_EQ(chara->getCharaNo(), 7);
    EXPECT_EQ(chara->getRank(), 2);
    EXPECT_EQ(chara->getSize(), c.size);
  }
  EXPECT_EQ(view.slotOf(charaOf(3)), 3);
  // A sprite that belongs to no slot, null included, answers -1.
  EXPECT_EQ(view.slotOf(nullptr), -1);
}

TEST_F(SlotsViewTest, AWalkersNextFrameHandsOnItsPlaceAlone) {
  FieldSlot& s = sim().slot(0);
  s.shown = true;
  s.state = SlotState::kWalking;
  view.drawSlot(0);
  // Marked behind the view's back: a draw that hands on more would undo it.
  charaOf(0)->setStatus(99);
  s.x = 40;
  s.y = 250;
  view.drawSlot(0);
  EXPECT_FLOAT_EQ(view.shadow(0)->getPositionX(), 40);
  EXPECT_FLOAT_EQ(view.shadow(0)->getPositionY(), 250);
  EXPECT_EQ(charaOf(0)->getStatus(), 99);
  // Anything else changed: all of it is handed on again.
  s.frameCount = 5;
  view.drawSlot(0);
  EXPECT_EQ(charaOf(0)->getStatus(), static_cast<int>(SlotState::kWalking));
  EXPECT_EQ(charaOf(0)->getFrameCount(), 5);
}

TEST_F(SlotsViewTest, LowerVisitorsComeInFront) {
  const float ys[] = {400, 200, 300};
  for (int i = 0; i < 3; ++i) sim().slot(i).y = ys[i];
  view.order();
  EXPECT_GT(view.shadow(1)->getLocalZOrder(), view.shadow(2)->getLocalZOrder());
  EXPECT_GT(view.shadow(2)->getLocalZOrder(), view.shadow(0)->getLocalZOrder());
  // The order falls by one for each unit of height above the base. With a base of 100, a y of 400
  // gives 499 - 300 = 199 and a y of 200 gives 399, which is in front.
  EXPECT_EQ(view.shadow(0)->getLocalZOrder(), 499 - static_cast<int>(400 - sim().base()));
}

}  // namespace
