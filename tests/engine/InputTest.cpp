/*
 * Feeds touches, keys and tilts through the Director's queue and compares what the listeners log
 * with the exact order expected. A test queues input, runs tick() and then reads the log. Most
 * touch listeners come from listen(), whose claims flag is the answer to the began phase and
 * decides whether that listener hears the rest of the touch. The Director is one shared instance,
 * so it is reset after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/AccelerationListener.h"
#include "engine/Director.h"
#include "engine/KeyboardListener.h"
#include "engine/Scene.h"
#include "engine/TouchListener.h"

using namespace engine;

namespace {

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    d = Director::getInstance();
    d->runWithScene(Scene::create(engine::Director::getInstance()->getResources()));
    scene = d->getRunningScene();
  }
  // The next SetUp fetches the Director and its scene again; d and scene are plain pointers and
  // must not be used past this reset.
  void TearDown() override { Director::resetInstance(); }

  // A node covering the whole canvas whose listener logs "<name>:<phase>".
  TouchListener* listen(Node* node, const std::string& name, bool claims, bool swallows) {
    auto l = TouchListener::create();
    l->setSwallowTouches(swallows);
    // The name and the claim are captured by value because the listener lives on after listen()
    // returns.
    l->onTouchBegan = [this, name, claims](Touch*) {
      log.push_back(name + ":began");
      return claims;
    };
    l->onTouchMoved = [this, name](Touch*) { log.push_back(name + ":moved"); };
    l->onTouchEnded = [this, name](Touch*) { log.push_back(name + ":ended"); };
    return static_cast<TouchListener*>(node->addEventListener(std::move(l)));
  }

  // Both phases are queued before the one tick, so a tap begins and ends within a single frame.
  void tap(Vec2 p = {10, 10}) {
    d->queueTouchBegan(1, p);
    d->queueTouchEnded(1, p);
    d->tick(1.0f / 60);
  }

  Director* d = nullptr;
  Scene* scene = nullptr;
  std::vector<std::string> log;
};

TEST_F(InputTest, TouchesGoFrontToBackAndASwallowingClaimStopsThem) {
  Node* back = scene->addChild(Node::create(), 0);
  Node* front = scene->addChild(Node::create(), 0);
  Node* child = back->addChild(Node::create(), 0);
  listen(back, "back", true, false);
  listen(child, "child", true, false);
  listen(front, "front", false, false);
  listen(scene, "scene", true, true);
  tap();
  // The later sibling first, a child before its parent; non-swallowing claims
  // share the touch; the scene's swallowing claim comes last.
  EXPECT_EQ(log,
            (std::vector<std::string>{"front:began", "child:began", "back:began", "scene:began",
                                      "child:ended", "back:ended", "scene:ended"}));

  log.clear();
  // A second listener on the same node is asked after the first. Its swallowing claim keeps the
  // touch from child, back and scene, which therefore log nothing this time.
  listen(front, "front-swallow", true, true);
  tap();
  EXPECT_EQ(
      log, (std::vector<std::string>{"front:began", "front-swallow:began", "front-swallow:ended"}));
}

// Neither listener claims, so both are asked and the log shows the order alone.
TEST_F(InputTest, NegativeZChildrenAreBehindTheirParent) {
  Node* parent = scene->addChild(Node::create());
  Node* behind = parent->addChild(Node::create(), -1);
  listen(parent, "parent", false, false);
  listen(behind, "behind", false, false);
  tap();
  EXPECT_EQ(log, (std::vector<std::string>{"parent:began", "behind:began"}));
}

// The later sibling b is asked first but refuses, so a owns touch 3. Touch 4 is offered to both
// afresh while 3 is still down, and the one a:ended belongs to touch 3, as touch 4 is not lifted
// here.
TEST_F(InputTest, OnlyTheOwnerOfATouchHearsItMoveAndEnd) {
  Node* a = scene->addChild(Node::create());
  Node* b = scene->addChild(Node::create());
  listen(a, "a", true, true);
  listen(b, "b", false, false);
  d->queueTouchBegan(3, {1, 1});
  d->tick(1.0f / 60);
  d->queueTouchMoved(3, {5, 5});
  d->tick(1.0f / 60);
  // A second finger starting while the first is down is a separate touch.
  d->queueTouchBegan(4, {9, 9});
  d->queueTouchEnded(3, {6, 6});
  d->tick(1.0f / 60);
  EXPECT_EQ(log, (std::vector<std::string>{"b:began", "a:began", "a:moved", "b:began", "a:began",
                                           "a:ended"}));
}

TEST_F(InputTest, ADownAndUpInOneFrameAreBothDelivered) {
  listen(scene, "scene", true, true);
  tap();
  EXPECT_EQ(log, (std::vector<std::string>{"scene:began", "scene:ended"}));
}

TEST_F(InputTest, AHandlerMayRemoveItsOwnAncestor) {
  Node* outer = scene->addChild(Node::create());
  Node* inner = outer->addChild(Node::create());
  Node* leaf = inner->addChild(Node::create());
  auto l = TouchListener::create();
  l->onTouchBegan = [&](Touch*) {
    // Takes the listener's own node out of the scene in the middle of a delivery. The claim
    // returned next must not bring a leaf:ended, and outer, next in line as an ancestor, must not
    // be asked.
    outer->removeFromParent();
    return true;
  };
  l->onTouchEnded = [&](Touch*) { log.push_back("leaf:ended"); };
  leaf->addEventListener(std::move(l));
  listen(outer, "outer", true, false);
  listen(scene, "scene", true, false);
  tap();
  // The removed subtree hears nothing more; the scene still gets the touch.
  EXPECT_EQ(log, (std::vector<std::string>{"scene:began", "scene:ended"}));
  EXPECT_EQ(scene->getChildrenCount(), 0u);
  // Nothing is compared here: the tap only has to run through once the subtree is gone.
  tap();
}

TEST_F(InputTest, KeysAndTiltReachOnlyTheRunningScene) {
  auto offstage = Node::create();
  for (Node* n : {static_cast<Node*>(scene), offstage.get()}) {
    auto k = KeyboardListener::create();
    bool onstage = n == scene;
    k->onKeyPressed = [this, onstage](KeyCode key) {
      log.push_back(std::string(onstage ? "on" : "off") +
                    (key == KeyCode::Back ? ":back" : ":other"));
    };
    // Logs no scene name, so a release that reached the offstage node would show as a second
    // "released". A stray tilt would show as a second entry in the same way.
    k->onKeyReleased = [this](KeyCode) { log.push_back("released"); };
    n->addEventListener(std::move(k));
    n->addEventListener(AccelerationListener::create(
        [this](const Acceleration& a) { log.push_back("tilt:" + std::to_string(int(a.x))); }));
  }
  d->queueKey(KeyCode::Back, true);
  d->queueKey(KeyCode::Back, false);
  d->queueKey(KeyCode::Other, true);
  d->queueAcceleration({-1, 0, 0, 0});
  d->tick(1.0f / 60);
  EXPECT_EQ(log, (std::vector<std::string>{"on:back", "released", "on:other", "tilt:-1"}));
}

TEST_F(InputTest, InputDuringAFadeGoesNowhere) {
  // The ticks up to the second tap add up to about 0.23 s, short of the 0.3 s fade, so both taps
  // must be lost. The next 0.2 s carries it past the end, and the listener added to the new scene
  // during the fade then works.
  d->replaceScene(Scene::create(engine::Director::getInstance()->getResources()), 0.3f);
  listen(scene, "old", true, true);
  tap();
  d->tick(0.2f);
  listen(d->getRunningScene(), "new", true, true);
  tap();
  EXPECT_TRUE(log.empty());
  d->tick(0.2f);
  tap();
  EXPECT_EQ(log, (std::vector<std::string>{"new:began", "new:ended"}));
}

}  // namespace
