/*
 * Checks how a node tree places, draws, finds and destroys its nodes. The drawing tests visit a
 * small tree by hand, with a DrawContext aimed at the fixture's recording renderer, and read the
 * recorded triangles back in draw order. Only the removal test runs a scene through the director,
 * because destruction waits for a tick.
 */
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/LayerColor.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "support/RecordingRenderer.h"

using namespace engine;

namespace {

class NodeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Director::getInstance()->setDesignResolutionSize(640, 1136);
    Director::getInstance()->setRenderer(&renderer);
  }
  // TearDown runs before the fixture's members are destroyed, so the director goes while the
  // renderer it was given still exists.
  void TearDown() override { Director::resetInstance(); }

  // Colour layers drawn this frame, by their red channel (used as an id).
  std::vector<int> drawnIds() {
    std::vector<int> ids;
    for (auto& t : renderer.triangles) ids.push_back(t.color.r);
    return ids;
  }

  static std::unique_ptr<LayerColor> box(uint8_t id, float w = 10, float h = 10) {
    return LayerColor::create({id, 0, 0, 255}, w, h);
  }

  testing_support::RecordingRenderer renderer;
};

void expectNear(Vec2 a, Vec2 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3);
  EXPECT_NEAR(a.y, b.y, 1e-3);
}

TEST_F(NodeTest, PositionPlacesTheAnchorInTheParentsBottomLeftSpace) {
  auto parent = Node::create();
  parent->setContentSize({200, 100});
  parent->setAnchorPoint({0.5f, 0.5f});
  parent->setPosition(300, 400);  // parent's bottom-left is at (200, 350)
  Node* child = parent->addChild(Node::create());
  child->setContentSize({40, 20});
  child->setAnchorPoint({1, 0});
  // The anchor is the child's bottom-right corner, so its bottom-left is at (50 - 40, 10) = (10,
  // 10) in the parent and at (210, 360) in the world.
  child->setPosition(50, 10);

  expectNear(child->convertToWorldSpace({0, 0}), {210, 360});
  expectNear(child->convertToWorldSpace({40, 20}), {250, 380});
  expectNear(child->convertToNodeSpace({250, 380}), {40, 20});
  // The bounding box is in the parent's space, hence (10, 10) and not the world's (210, 360).
  Rect box = child->getBoundingBox();
  EXPECT_EQ(box, Rect(10, 10, 40, 20));
}

TEST_F(NodeTest, ScaleAndRotationPivotOnTheAnchor) {
  auto n = Node::create();
  n->setContentSize({100, 50});
  n->setAnchorPoint({0.5f, 0.5f});
  n->setPosition(0, 0);
  n->setScale(2, 3);
  expectNear(n->convertToWorldSpace({50, 25}), {0, 0});
  // This corner is (50, 25) from the anchor; scaled by (2, 3) that becomes (100, 75).
  expectNear(n->convertToWorldSpace({100, 50}), {100, 75});

  n->setScale(1);
  n->setRotation(90);  // clockwise: the right edge points down
  // The middle of the right edge, (50, 0) from the anchor, turns to (0, -50); the middle of the
  // top edge, (0, 25), turns to (25, 0).
  expectNear(n->convertToWorldSpace({100, 25}), {0, -50});
  expectNear(n->convertToWorldSpace({50, 50}), {25, 0});
}

TEST_F(NodeTest, ContainersAnchorBottomLeftAndSpritesAtTheirCentre) {
  auto scene = Scene::create(engine::Director::getInstance()->getResources());
  auto layer = Layer::create(engine::Director::getInstance()->getResources());
  auto colour = LayerColor::create(engine::Director::getInstance()->getResources(), {0, 0, 0, 255});
  auto sprite = std::make_unique<Sprite>();
  for (Node* n : {static_cast<Node*>(scene.get()), static_cast<Node*>(layer.get()),
                  static_cast<Node*>(colour.get())}) {
    EXPECT_EQ(n->getAnchorPoint(), Vec2(0, 0)) << n->className();
    EXPECT_EQ(n->getPosition(), Vec2(0, 0)) << n->className();
    EXPECT_EQ(n->getContentSize(), Size(640, 1136)) << n->className();
  }
  EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
}

TEST_F(NodeTest, DrawOrderFollowsZThenInsertionWithNegativeZBehindTheParent) {
  // The root draws itself too, so its id 100 marks where the children with negative z end and the
  // others begin.
  auto root = box(100);
  root->addChild(box(1), 2);
  root->addChild(box(2), -1);
  Node* three = root->addChild(box(3), 0);
  root->addChild(box(4), -1);
  Node* five = root->addChild(box(5), 0);
  DrawContext ctx;
  ctx.renderer = &renderer;
  root->visit(ctx);
  EXPECT_EQ(drawnIds(), (std::vector<int>{2, 4, 100, 3, 5, 1}));

  // Reordering to the same z puts the child after its equals.
  root->reorderChild(five, 0);
  // Moving 5 first leaves the order 3, 5 as it was; moving 3 then puts it last, giving 5, 3.
  root->reorderChild(three, 0);
  renderer.beginFrame({});
  root->visit(ctx);
  EXPECT_EQ(drawnIds(), (std::vector<int>{2, 4, 100, 5, 3, 1}));
}

TEST_F(NodeTest, OpacityAndColourPassDownOnlyFromCascadingParents) {
  struct Case {
    bool cascade;
    uint8_t childAlpha;
    uint8_t childRed;
  };
  // With cascading on, the child's values are multiplied by the parent's over 255: alpha 200 * 128
  // / 255 = 100.4 gives 100, red 50 * 128 / 255 = 25.1 gives 25.
  for (Case c : {Case{false, 200, 50}, Case{true, 100, 25}}) {
    auto parent = LayerColor::create({128, 128, 128, 128}, 10, 10);
    parent->setCascadeOpacityEnabled(c.cascade);
    parent->setCascadeColorEnabled(c.cascade);
    Node* child = parent->addChild(LayerColor::create({50, 0, 0, 200}, 10, 10));
    Node* grandchild = child->addChild(LayerColor::create({9, 0, 0, 77}, 10, 10));
    renderer.beginFrame({});
    DrawContext ctx;
    ctx.renderer = &renderer;
    parent->visit(ctx);
    // One record per layer, parent first, so index 1 is the child and 2 the grandchild.
    ASSERT_EQ(renderer.triangles.size(), 3u);
    EXPECT_EQ(renderer.triangles[1].color.a, c.childAlpha) << c.cascade;
    EXPECT_EQ(renderer.triangles[1].color.r, c.childRed) << c.cascade;
    EXPECT_EQ(child->getDisplayedOpacity(), c.childAlpha);
    // The child itself does not cascade, so the grandchild keeps its own values.
    EXPECT_EQ(renderer.triangles[2].color.a, 77);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 77);
  }
}

TEST_F(NodeTest, AnInvisibleNodeDrawsNothingBelowIt) {
  auto root = box(1);
  Node* hidden = root->addChild(box(2));
  hidden->addChild(box(3));
  hidden->setVisible(false);
  DrawContext ctx;
  ctx.renderer = &renderer;
  root->visit(ctx);
  EXPECT_EQ(drawnIds(), std::vector<int>{1});
  // The grandchild's own flag was not touched: isShown also depends on the ancestors.
  EXPECT_FALSE(hidden->getChildren()[0]->isShown());
}

TEST_F(NodeTest, ChildrenAreFoundByTagAndName) {
  auto root = Node::create();
  root->addChild(Node::create(), 0, 7);
  Node* named = root->addChild(Node::create(), 0, std::string("slot"));
  EXPECT_EQ(root->getChildByTag(7)->getTag(), 7);
  EXPECT_EQ(root->getChildByName("slot"), named);
  EXPECT_EQ(root->getChildByTag(8), nullptr);
  EXPECT_EQ(root->getChildByName("none"), nullptr);
}

// Sets the caller's flag on destruction, which makes the moment of deletion visible. The flag must
// outlive the node.
struct Tracked : Node {
  explicit Tracked(bool* flag) : destroyed(flag) {}
  ~Tracked() override { *destroyed = true; }
  bool* destroyed;
};

TEST_F(NodeTest, ARemovedNodeLeavesAtOnceAndIsDestroyedAtTheEndOfTheFrame) {
  Director* d = Director::getInstance();
  d->runWithScene(Scene::create(engine::Director::getInstance()->getResources()));
  bool destroyed = false;
  Node* n = d->getRunningScene()->addChild(std::make_unique<Tracked>(&destroyed));
  EXPECT_TRUE(n->isRunning());
  n->removeFromParent();
  EXPECT_EQ(d->getRunningScene()->getChildrenCount(), 0u);
  // Reading n here relies on the delayed destruction; after the tick below the pointer dangles.
  EXPECT_FALSE(n->isRunning());
  EXPECT_FALSE(destroyed);
  d->tick(1.0f / 60);
  EXPECT_TRUE(destroyed);
}

}  // namespace
