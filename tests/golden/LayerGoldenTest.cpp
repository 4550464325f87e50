#include "GoldenTest.h"
#include "engine/Director.h"
#include "engine/LayerColor.h"
#include "engine/Sprite.h"

using namespace engine;

// Three overlapping colour layers at alpha 255, 160 and 96 on white, the top
// one nested inside the second (a child keeps its own alpha).
TEST_F(GoldenTest, ColourLayersBlendByTheirAlpha) {
  Scene* scene = stage(120, 80);
  ASSERT_TRUE(scene);
  scene->addChild(LayerColor::create({255, 255, 255, 255}, 120, 80));
  scene->addChild(LayerColor::create({200, 30, 30, 255}, 50, 50))->setPosition(10, 10);
  LayerColor* middle = scene->addChild(LayerColor::create({30, 60, 220, 160}, 50, 50));
  middle->setPosition(40, 20);
  middle->addChild(LayerColor::create({30, 200, 60, 96}, 50, 30))->setPosition(20, -10);
  expectFrameMatches("colour_layers");
}

// Left: a half-opaque parent that cascades its opacity: its layer and sprite
// children fade with it. Right: the same parent without cascading: the
// children stay fully opaque and only the parent's own fill fades.
TEST_F(GoldenTest, CascadingOpacityFadesTheChildrenWithTheirParent) {
  Scene* scene = stage(160, 80);
  ASSERT_TRUE(scene);
  scene->addChild(LayerColor::create({250, 250, 250, 255}, 160, 80));
  for (int i = 0; i < 2; ++i) {
    LayerColor* parent = scene->addChild(LayerColor::create({0, 0, 0, 128}, 70, 70));
    parent->setPosition(5.0f + 80.0f * i, 5);
    parent->setCascadeOpacityEnabled(i == 0);
    parent->addChild(LayerColor::create({220, 40, 40, 255}, 30, 30))->setPosition(5, 35);
    parent->addChild(Sprite::create(engine::Director::getInstance()->getResources(), "quad.png"))
        ->setPosition(50, 20);
  }
  expectFrameMatches("cascading_opacity");
}
