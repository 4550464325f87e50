#include "GoldenTest.h"
#include "engine/Director.h"
#include "engine/LayerColor.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {

Sprite* addQuad(Node* parent, Vec2 at) {
  Sprite* s =
      parent->addChild(Sprite::create(engine::Director::getInstance()->getResources(), "quad.png"));
  s->setPosition(at);
  return s;
}

}  // namespace

// Top row: as is, scaled 1.5 about its centre, turned 45 degrees clockwise,
// anchored at its bottom-left corner. Bottom row: flipped in x, in y, in
// both, and flipped in x then turned 90 degrees. The white dot marks the
// picture's top-left corner.
TEST_F(GoldenTest, SpritesMoveScaleTurnAndFlipAboutTheirAnchor) {
  Scene* scene = stage(200, 120);
  ASSERT_TRUE(scene);
  scene->addChild(LayerColor::create({90, 90, 90, 255}, 200, 120));
  addQuad(scene, {25, 85});
  addQuad(scene, {70, 85})->setScale(1.5f);
  addQuad(scene, {125, 85})->setRotation(45);
  Sprite* anchored = addQuad(scene, {160, 70});
  anchored->setAnchorPoint({0, 0});
  addQuad(scene, {25, 30})->setFlippedX(true);
  addQuad(scene, {70, 30})->setFlippedY(true);
  Sprite* both = addQuad(scene, {115, 30});
  both->setFlippedX(true);
  both->setFlippedY(true);
  Sprite* turned = addQuad(scene, {165, 30});
  turned->setFlippedX(true);
  turned->setRotation(90);
  expectFrameMatches("sprite_transforms");
}

// Discs over black and white stripes: untinted, tinted orange, half opaque,
// tinted blue and quarter opaque; the last one stretched to 2 x 0.5.
TEST_F(GoldenTest, SpritesMultiplyTheirColourAndBlendByOpacity) {
  Scene* scene = stage(160, 60);
  ASSERT_TRUE(scene);
  for (int i = 0; i < 20; ++i) {
    Color4B c = i % 2 ? Color4B{255, 255, 255, 255} : Color4B{0, 0, 0, 255};
    scene->addChild(LayerColor::create(c, 8, 60))->setPosition(float(i * 8), 0);
  }
  const struct {
    Color3B color;
    uint8_t opacity;
  } cases[] = {
      {{255, 255, 255}, 255}, {{255, 140, 0}, 255}, {{255, 255, 255}, 128}, {{40, 80, 255}, 64}};
  float x = 20;
  for (const auto& c : cases) {
    Sprite* s = scene->addChild(
        Sprite::create(engine::Director::getInstance()->getResources(), "disc.png"));
    s->setPosition(x, 30);
    s->setColor(c.color);
    s->setOpacity(c.opacity);
    x += 36;
  }
  scene->getChildren().back()->setScale(2, 0.5f);
  expectFrameMatches("sprite_tint_opacity");
}
