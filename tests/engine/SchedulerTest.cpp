/*
 * Checks when callbacks, updates and actions run as time advances. The scheduler tests register
 * work on nodes, drive frames by calling the director's tick with chosen steps, and compare what
 * was recorded with the expected order or count. Work runs only while its node is in the running
 * scene, so several tests attach or detach nodes between ticks. The ManualRuntime tests advance a
 * clock by hand and read whole seconds back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/ManualRuntime.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

class SchedulerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    d = Director::getInstance();
    d->runWithScene(Scene::create(engine::Director::getInstance()->getResources()));
    d->tick(0);
    scene = d->getRunningScene();
  }
  void TearDown() override { Director::resetInstance(); }

  Director* d = nullptr;
  Scene* scene = nullptr;
};

struct Counting : Node {
  void update(float dt) override {
    ++updates;
    total += dt;
  }
  int updates = 0;
  float total = 0;
};

TEST_F(SchedulerTest, IntervalTimersCarryTheirRemainder) {
  std::vector<int> firedAt;
  // Declared outside the loop because the callback reads it by reference to note the frame it
  // fired in.
  int frame = 0;
  scene->schedule([&](float) { firedAt.push_back(frame); }, "tick", 1.0f);
  // 0.375 is exact in binary, so the sum at frame 8 is exactly 1.0, and just reaching the interval
  // is enough to fire.
  for (frame = 1; frame <= 8; ++frame) d->tick(0.375f);
  // 1.125 fires (0.125 left), 1.25 at frame 6 (0.25 left), 1.0 at frame 8.
  // Without the carry it would fire at frames 3, 6 and 9.
  EXPECT_EQ(firedAt, (std::vector<int>{3, 6, 8}));
}

TEST_F(SchedulerTest, UpdatesRunOnlyForNodesInTheRunningScene) {
  auto* onstage = scene->addChild(std::make_unique<Counting>());
  auto offstage = std::make_unique<Counting>();
  onstage->scheduleUpdate();
  offstage->scheduleUpdate();
  d->tick(0.5f);
  d->tick(0.25f);
  EXPECT_EQ(onstage->updates, 2);
  EXPECT_FLOAT_EQ(onstage->total, 0.75f);
  EXPECT_EQ(offstage->updates, 0);

  // Detached nodes keep their schedules but are not called until they are back.
  std::unique_ptr<Node> taken = scene->detachChild(onstage);
  d->tick(0.5f);
  EXPECT_EQ(onstage->updates, 2);
  // The update scheduled before the detachment is still held, so no second scheduleUpdate is
  // needed.
  scene->addChild(std::move(taken));
  d->tick(0.5f);
  EXPECT_EQ(onstage->updates, 3);
  onstage->unscheduleUpdate();
  d->tick(0.5f);
  EXPECT_EQ(onstage->updates, 3);
}

TEST_F(SchedulerTest, UpdatesComeBeforeNamedCallbacksAndCallbacksMayReschedule) {
  std::vector<std::string> log;
  struct Logging : Node {
    std::vector<std::string>* log;
    void update(float) override { log->push_back("update"); }
  };
  auto* n = scene->addChild(std::make_unique<Logging>());
  n->log = &log;
  // Given no interval, the callback is due on every tick, so it unschedules itself to run once. It
  // still reads its captures after that, so the scheduler must keep it alive until it returns.
  // What it schedules meanwhile first runs on the next tick.
  n->schedule(
      [&](float) {
        log.push_back("once");
        n->unschedule("once");
        n->schedule([&](float) { log.push_back("next"); }, "next");
      },
      "once");
  // Asked for after the named callback, yet update still comes first in the tick.
  n->scheduleUpdate();
  d->tick(0.1f);
  d->tick(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"update", "once", "update", "next"}));
  EXPECT_FALSE(n->isScheduled("once"));
  EXPECT_TRUE(n->isScheduled("next"));
}

TEST_F(SchedulerTest, ACallbackMayDestroyItsOwnNode) {
  int calls = 0;
  Node* n = scene->addChild(Node::create());
  n->schedule(
      [&](float) {
        ++calls;
        n->removeFromParent();
      },
      "bye");
  d->tick(0.1f);
  // This tick would raise the count to 2 if the schedule had outlived the removal.
  d->tick(0.1f);
  EXPECT_EQ(calls, 1);
}

}  // namespace

namespace {

TEST_F(SchedulerTest, WorkAskedForBeforeANodeEntersRunsInTheOrderItWasAskedFor) {
  // Callbacks and actions asked for while a node is outside any tree wait in
  // it; once it enters, they take their place among the others as if the
  // scene's scheduler had had them all along.
  std::vector<std::string> order;
  auto early = Node::create();
  early->schedule([&](float) { order.push_back("early callback"); }, "a");
  early->runAction(CallFunc::create([&] { order.push_back("early action"); }));
  EXPECT_TRUE(early->isScheduled("a"));
  EXPECT_EQ(early->getNumberOfRunningActions(), 1u);
  scene->schedule([&](float) { order.push_back("scene callback"); }, "b");
  scene->runAction(CallFunc::create([&] { order.push_back("scene action"); }));
  auto dropped = Node::create();
  dropped->schedule([&](float) { order.push_back("unscheduled"); }, "c");
  dropped->unschedule("c");
  dropped->runAction(CallFunc::create([&] { order.push_back("stopped"); }));
  dropped->stopAllActions();

  d->tick(1.0f / 60);
  EXPECT_EQ(order, (std::vector<std::string>{"scene callback", "scene action"}));
  order.clear();
  scene->addChild(std::move(early));
  scene->addChild(std::move(dropped));
  d->tick(1.0f / 60);
  // The early callback was asked for before the scene's, so it goes first although its node
  // entered later. Actions follow the callbacks. The scene action finished in the first tick, and
  // the dropped node's work was cancelled before it entered.
  EXPECT_EQ(order, (std::vector<std::string>{"early callback", "scene callback", "early action"}));
}

TEST(FrameServicesTest, ANodeThatOutlivesTheDirectorFindsNothingToUnregisterFrom) {
  Director* d = Director::getInstance();
  d->runWithScene(Scene::create(engine::Director::getInstance()->getResources()));
  d->tick(0);
  Node* held = d->getRunningScene()->addChild(Node::create());
  // Gives the node both a scheduled update and an unfinished action to carry past the reset.
  held->scheduleUpdate();
  held->runAction(DelayTime::create(10));
  std::unique_ptr<Node> kept = d->getRunningScene()->detachChild(held);
  EXPECT_NE(kept->getFrameServices(), nullptr);
  Director::resetInstance();
  // The director's services went with it; the node's destructor touches
  // neither them nor a new director.
  EXPECT_EQ(kept->getFrameServices(), nullptr);
  kept.reset();
}

TEST(ManualRuntimeTest, SixtyFramesMakeOneSecondFarFromTheEpoch) {
  engine::ManualRuntime clock(1766448000);
  for (int i = 0; i < 60; ++i) clock.advance(1.0 / 60);
  EXPECT_EQ(clock.now(), 1766448001);
  clock.advance(-1.5);
  // 1766448001 - 1.5 is 1766447999.5, and now() drops the half.
  EXPECT_EQ(clock.now(), 1766447999);
}

}  // namespace

namespace {

TEST(ManualRuntimeTest, LongWaitsAddUpWithoutOverflow) {
  engine::ManualRuntime clock(1766448000);
  // The waits add up to 31536000025 seconds, which as nanoseconds (about 3.2e19) would not fit in
  // a signed 64-bit integer. The hundred quarters make up the last 25.
  for (int i = 0; i < 100; ++i) clock.advance(315360000.25);
  EXPECT_EQ(clock.now(), 1766448000 + int64_t{315360000} * 100 + 25);
}

}  // namespace
