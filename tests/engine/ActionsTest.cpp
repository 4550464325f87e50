/*
 * Checks timed actions on a sprite by stepping the director with chosen frame lengths and reading
 * back the picture name, the scale or the recorded calls. Time moves just when tick() is called,
 * so a test can land exactly on a picture boundary or jump past one. The sprite has to be in a
 * running scene first, and the director is reset after each test so that no action carries over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/EaseBackOut.h"
#include "engine/RepeatForever.h"
#include "engine/ScaleTo.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"

namespace engine {
namespace {

std::shared_ptr<const SpriteFrame> frameNamed(const std::string& name) {
  auto f = std::make_shared<SpriteFrame>();
  f->name = name;
  f->originalSize = Size(10, 10);
  return f;
}

// A sprite showing "original" in a running scene, driven by the director's
// real frame.
class ActionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Director::getInstance()->runWithScene(
        Scene::create(engine::Director::getInstance()->getResources()));
    // The scene takes the sprite over and sprite_ is a plain pointer to it, so it must not be used
    // once the sprite has left the scene.
    sprite_ = Director::getInstance()->getRunningScene()->addChild(
        Sprite::createWithSpriteFrame(frameNamed("original")));
  }
  void TearDown() override { Director::resetInstance(); }

  // Frames named "f0".."f<count-1>", 0.07 s each.
  static std::shared_ptr<Animation> animation(int count, bool restore) {
    auto a = Animation::create();
    for (int i = 0; i < count; ++i) {
      std::string name = "f";
      name += std::to_string(i);
      a->addSpriteFrame(frameNamed(name));
    }
    a->setDelayPerUnit(0.07f);
    a->setRestoreOriginalFrame(restore);
    return a;
  }
  static void tick(float dt, int frames = 1) {
    for (int i = 0; i < frames; ++i) Director::getInstance()->tick(dt);
  }
  std::string shown() const { return sprite_->getSpriteFrame()->name; }

  Sprite* sprite_ = nullptr;
};

TEST_F(ActionsTest, AnimatePicturesChangeExactlyAtMultiplesOfTheDelay) {
  sprite_->runAction(Animate::create(animation(4, false)));
  // Elapsed time after each frame: 0.07, 0.105, 0.14, 0.209, 0.211, 0.28.
  struct Step {
    float dt;
    const char* expected;
  };
  const std::vector<Step> steps = {{0.07f, "f1"},  {0.035f, "f1"}, {0.035f, "f2"},
                                   {0.069f, "f2"}, {0.002f, "f3"}, {0.069f, "f3"}};
  for (size_t i = 0; i < steps.size(); ++i) {
    tick(steps[i].dt);
    EXPECT_EQ(shown(), steps[i].expected) << "after step " << i;
  }
  // The sixth step reaches 4 * 0.07 = 0.28 s, the end of the action. It is gone from the sprite,
  // yet f3 stays because restoring is off.
  EXPECT_EQ(sprite_->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, RepeatForeverCarriesTheOverrunIntoTheNextCycleAt60Fps) {
  sprite_->runAction(RepeatForever::create(Animate::create(animation(12, true))));
  // At frame k, k/60 s have passed: picture floor(k / 4.2) of the 0.84 s
  // cycle. A cycle that dropped its overrun would fall behind after frame 51.
  for (int k = 1; k <= 400; ++k) {
    tick(1.0f / 60);
    // Whole-number arithmetic keeps rounding out of the expected value. Frame 55 gives 550 / 42 =
    // 13 and 13 % 12 = 1, so f1; had the cycle restarted from zero at frame 51, four frames or
    // 0.067 s would still show f0.
    ASSERT_EQ(shown(), "f" + std::to_string((10 * k / 42) % 12)) << "frame " << k;
  }
  EXPECT_EQ(sprite_->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionsTest, OneFrameAnimationShowsItsPictureAndKeepsIt) {
  // Thirty frames are 0.5 s, about seven cycles of 0.07 s. Restoring is on, so a repeat that put
  // the old frame back between cycles would show up as "original".
  sprite_->runAction(RepeatForever::create(Animate::create(animation(1, true))));
  for (int k = 0; k < 30; ++k) {
    tick(1.0f / 60);
    ASSERT_EQ(shown(), "f0");
  }
}

TEST_F(ActionsTest, StoppingAnAnimationPutsBackTheFrameShownBeforeItStarted) {
  struct Case {
    const char* name;
    bool repeat;
    bool restore;
    std::function<void(Sprite*, Action*)> stop;
    const char* expected;
  };
  auto stopAction = [](Sprite* s, Action* a) { s->stopAction(a); };
  auto stopAll = [](Sprite* s, Action*) { s->stopAllActions(); };
  const std::vector<Case> cases = {
      {"stopAction", false, true, stopAction, "original"},
      {"stopAllActions", false, true, stopAll, "original"},
      {"stopAction on a repeat", true, true, stopAction, "original"},
      {"stopAllActions on a repeat", true, true, stopAll, "original"},
      {"restore off", true, false, stopAll, "f2"},
  };
  for (const Case& c : cases) {
    sprite_->setSpriteFrame(frameNamed("original"));
    std::unique_ptr<Action> action = Animate::create(animation(4, c.restore));
    if (c.repeat) action = RepeatForever::create(Animate::create(animation(4, c.restore)));
    Action* running = sprite_->runAction(std::move(action));
    // Into the second cycle of a repeat (0.28 s), picture f2.
    tick(c.repeat ? 0.42f : 0.14f);
    // A repeat has played 0.42 - 0.28 = 0.14 s of its second cycle, the same point as a single run
    // at 0.14 s. Stopping there must bring back the frame from before the first cycle.
    ASSERT_EQ(shown(), "f2") << c.name;
    c.stop(sprite_, running);
    EXPECT_EQ(shown(), c.expected) << c.name;
    EXPECT_EQ(sprite_->getNumberOfRunningActions(), 0u) << c.name;
  }
}

TEST_F(ActionsTest, FinishedAnimationWithRestorePutsBackTheOriginalFrame) {
  sprite_->runAction(Animate::create(animation(3, true)));
  tick(0.14f);
  EXPECT_EQ(shown(), "f2");
  // The last picture gets its full 0.07 s, so the original returns at 0.21 s.
  tick(0.07f);
  EXPECT_EQ(shown(), "original");
}

TEST_F(ActionsTest, ScaleToEndsExactlyOnItsValues) {
  // Ends where start + (end - start) * 1 misses the end by a rounding step.
  sprite_->setScale(0.15f, 0.3f);
  sprite_->runAction(ScaleTo::create(0.3f, 0.7f, 1.9f));
  tick(0.15f);
  EXPECT_FLOAT_EQ(sprite_->getScaleX(), 0.425f);
  EXPECT_FLOAT_EQ(sprite_->getScaleY(), 1.1f);
  // Eight frames bring the total to 0.283 s, short of 0.3 s; the ninth reaches it. EXPECT_EQ is
  // used for the end values because they have to match to the last bit.
  tick(1.0f / 60, 8);
  EXPECT_EQ(sprite_->getNumberOfRunningActions(), 1u);
  tick(1.0f / 60);
  EXPECT_EQ(sprite_->getScaleX(), 0.7f);
  EXPECT_EQ(sprite_->getScaleY(), 1.9f);
  EXPECT_EQ(sprite_->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, BackOutOvershootsThenSettlesExactlyOnTheEnd) {
  sprite_->setScale(0);
  sprite_->runAction(EaseBackOut::create(ScaleTo::create(0.3f, 1)));
  // Halfway: 0.25 * (2.70158 * -0.5 + 1.70158) + 1.
  tick(0.15f);
  EXPECT_NEAR(sprite_->getScale(), 1.0877f, 1e-4);
  float peak = 0;
  for (int k = 0; k < 20; ++k) {
    tick(0.01f);
    peak = std::max(peak, sprite_->getScale());
  }
  // The curve peaks at about 1.1 near 58% of the time, 0.174 s, so samples 0.01 s apart catch a
  // value above 1.09. The loop runs on past the end at 0.3 s.
  EXPECT_GT(peak, 1.09f);
  EXPECT_EQ(sprite_->getScale(), 1.0f);
  EXPECT_EQ(sprite_->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, SequencePassesLeftoverTimeOnAndRunsCallbacksWhenReached) {
  std::vector<std::string> calls;
  sprite_->runAction(Sequence::create(
      ScaleTo::create(0.1f, 2),
      CallFunc::create([&] { calls.push_back("scaled " + std::to_string(sprite_->getScale())); }),
      DelayTime::create(0.1f), CallFunc::create([&] { calls.push_back("waited"); })));
  // 0.08 s: scaling. 0.16 s: scaled, first callback; the delay has had
  // 0.06 s. 0.24 s: the delay ended 0.04 s ago, second callback.
  tick(0.08f);
  EXPECT_FLOAT_EQ(sprite_->getScale(), 1.8f);
  EXPECT_TRUE(calls.empty());
  // If the 0.06 s left over after scaling were lost, the delay would end at 0.26 s and the second
  // callback would miss the third tick.
  tick(0.08f);
  EXPECT_EQ(calls, (std::vector<std::string>{"scaled 2.000000"}));
  tick(0.08f);
  EXPECT_EQ(calls, (std::vector<std::string>{"scaled 2.000000", "waited"}));
  EXPECT_EQ(sprite_->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, CallbackMayRemoveItsTargetWhileAnAnimationRunsOnIt) {
  Scene* scene = Director::getInstance()->getRunningScene();
  sprite_->runAction(RepeatForever::create(Animate::create(animation(4, true))));
  // The removal happens inside a frame that is advancing the actions, and the ScaleTo behind it
  // must not touch the removed sprite. The check goes through the scene because sprite_ may no
  // longer be valid.
  sprite_->runAction(Sequence::create(DelayTime::create(0.1f),
                                      CallFunc::create([this] { sprite_->removeFromParent(); }),
                                      ScaleTo::create(0.1f, 3)));
  tick(1.0f / 60, 30);
  EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ActionsTest, CallbackMayStopAllActionsOfItsTarget) {
  bool after = false;
  sprite_->runAction(RepeatForever::create(Animate::create(animation(4, true))));
  // Both callbacks fall due at the same moment, so the second would run in the same frame if
  // stopping did not end the sequence at once.
  sprite_->runAction(RepeatForever::create(Sequence::create(
      DelayTime::create(0.1f), CallFunc::create([this] { sprite_->stopAllActions(); }),
      CallFunc::create([&] { after = true; }))));
  tick(1.0f / 60, 12);
  EXPECT_FALSE(after);
  EXPECT_EQ(shown(), "original");
  EXPECT_EQ(sprite_->getNumberOfRunningActions(), 0u);
}

}  // namespace
}  // namespace engine
