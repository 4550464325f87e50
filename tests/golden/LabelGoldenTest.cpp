#include "GoldenTest.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"

using namespace engine;

namespace {

constexpr const char* kSystemFont = "/system/fonts/DroidSans.ttf";

// A label in a box with a faint backing that shows the box.
Label* addBoxed(Node* parent, const std::string& text, float size, Size box, TextHAlignment h,
                TextVAlignment v, Vec2 topLeft, Color4B backing = {255, 255, 255, 40}) {
  LayerColor* back = parent->addChild(LayerColor::create(backing, box.width, box.height));
  back->setPosition(topLeft.x, topLeft.y - box.height);
  Label* label = parent->addChild(Label::createWithSystemFont(
      engine::Director::getInstance()->getResources(), text, kSystemFont, size, box, h, v));
  label->setAnchorPoint({0, 1});
  label->setPosition(topLeft);
  return label;
}

}  // namespace

// Wrapped English in three alignments (white, each in a faintly lit box); a
// blue underlined link centred in its box; a label turned a quarter
// anticlockwise and tinted yellow.
TEST_F(GoldenTest, EnglishLabelsWrapAndAlignInTheirBox) {
  Scene* scene = stage(240, 260);
  ASSERT_TRUE(scene);
  scene->addChild(LayerColor::create({60, 60, 80, 255}, 240, 260));
  const std::string text = "The quick brown fox jumps over the lazy dog.";
  const TextHAlignment aligns[] = {TextHAlignment::Left, TextHAlignment::Center,
                                   TextHAlignment::Right};
  float top = 255;
  for (TextHAlignment a : aligns) {
    addBoxed(scene, text, 14, Size(150, 66), a, TextVAlignment::Top, Vec2(5, top));
    top -= 70;
  }
  Label* link = addBoxed(scene, "Privacy policy", 16, Size(150, 24), TextHAlignment::Center,
                         TextVAlignment::Center, Vec2(5, top));
  link->setTextColor({80, 160, 255, 255});
  link->enableUnderline();
  Label* turned = scene->addChild(Label::createWithSystemFont(
      engine::Director::getInstance()->getResources(), "Coins 1,234", kSystemFont, 18));
  turned->setPosition(205, 130);
  turned->setRotation(-90);
  turned->setColor({255, 210, 60});
  expectFrameMatches("labels_en");
}

// Japanese wrapped between characters, closing punctuation kept off the line
// starts: centred in the middle of its box, and right-aligned at the bottom
// of it; then Japanese and Latin mixed on one line.
TEST_F(GoldenTest, JapaneseLabelsWrapBetweenCharactersAndAlign) {
  Scene* scene = stage(240, 200);
  ASSERT_TRUE(scene);
  scene->addChild(LayerColor::create({250, 245, 230, 255}, 240, 200));
  const std::string text = "モンスターがやってきた。タップしてコインをあつめよう！";
  const Color4B shade{0, 0, 0, 24};
  Label* centred = addBoxed(scene, text, 16, Size(120, 140), TextHAlignment::Center,
                            TextVAlignment::Center, Vec2(5, 195), shade);
  centred->setTextColor({0, 0, 0, 255});
  Label* right = addBoxed(scene, text, 14, Size(100, 140), TextHAlignment::Right,
                          TextVAlignment::Bottom, Vec2(135, 195), shade);
  right->setTextColor({150, 30, 30, 255});
  Label* mixed = addBoxed(scene, "レベル 3 の香水 (Lv.3)", 18, Size(220, 30), TextHAlignment::Left,
                          TextVAlignment::Top, Vec2(5, 45), shade);
  mixed->setTextColor({20, 20, 120, 255});
  expectFrameMatches("labels_ja");
}
