#include "GoldenTest.h"
#include "engine/Director.h"
#include "engine/LayerColor.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {

// Clips its subtree to its own content rectangle on the canvas.
class ClipBox : public Node {
 public:
  void visit(const DrawContext& parent) override {
    if (!isVisible()) return;
    Rect box = getNodeToWorldTransform().applyToRect(
        Rect(0, 0, getContentSize().width, getContentSize().height));
    parent.renderer->pushClip(box);
    Node::visit(parent);
    parent.renderer->popClip();
  }
};

ClipBox* addClip(Node* parent, Rect r) {
  auto clip = std::make_unique<ClipBox>();
  clip->setPosition(r.origin);
  clip->setContentSize(r.size);
  return parent->addChild(std::move(clip));
}

}  // namespace

// Left: a sprite three times the box's size cut to the 40 x 30 box (all
// four quadrants meet inside it). Middle: a clip inside a clip
// draws only where both boxes overlap. Right: nested boxes that do not meet
// draw nothing; after them drawing is whole again (the last bar).
TEST_F(GoldenTest, ClipsCutTheirSubtreeAndNestedClipsIntersect) {
  Scene* scene = stage(180, 80);
  ASSERT_TRUE(scene);
  scene->addChild(LayerColor::create({70, 70, 70, 255}, 180, 80));

  ClipBox* single = addClip(scene, Rect(10, 20, 40, 30));
  Sprite* big =
      single->addChild(Sprite::create(engine::Director::getInstance()->getResources(), "quad.png"));
  big->setScale(3);
  big->setPosition(20, 15);

  ClipBox* outer = addClip(scene, Rect(70, 10, 40, 40));
  ClipBox* inner = addClip(outer, Rect(20, 20, 40, 40));
  inner->addChild(LayerColor::create({240, 200, 40, 255}, 100, 100))->setPosition(-60, -60);

  ClipBox* apart = addClip(scene, Rect(125, 10, 20, 20));
  ClipBox* beyond = addClip(apart, Rect(30, 30, 20, 20));
  beyond->addChild(LayerColor::create({255, 0, 0, 255}, 200, 200))->setPosition(-100, -100);

  scene->addChild(LayerColor::create({40, 200, 220, 255}, 180, 6))->setPosition(0, 70);
  expectFrameMatches("clipping");
}
