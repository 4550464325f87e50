// The game's standard widgets: labels, nine-slice buttons, the drawn toggle
// and the custom scroll bar.
#include <algorithm>

#include "engine/Button.h"
#include "engine/DrawNode.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/ScrollView.h"
#include "services/Helper.h"
#include "ui/Palette.h"

namespace {

// 16 + 8 + 16 = 40: the corners of the 40x40 picture stay fixed and the middle 8 stretch.
const engine::Rect kBlankInsets(16, 16, 8, 8);

std::unique_ptr<engine::Scale9Sprite> blank(float width, float height, engine::Color3B color) {
  auto s = engine::Scale9Sprite::create(Helper::context().resources(), "blank_40x40_16.png",
                                        engine::Rect(0, 0, 40, 40), kBlankInsets);
  if (!s) return nullptr;
  s->setContentSize({width, height});
  s->setColor(color);
  return s;
}

}  // namespace

std::unique_ptr<engine::Label> Helper::makeLabel(const std::string& text, float size,
                                                 engine::Color3B color,
                                                 engine::TextHAlignment align, float width) {
  auto label = engine::Label::createWithSystemFont(Helper::context().resources(), text,
                                                   getFontToUse(), size);
  label->setAnchorPoint({0.5f, 0.5f});
  label->setTextColor({color.r, color.g, color.b, 255});
  label->setHorizontalAlignment(align);
  // A positive width wraps the text, and the label's height then follows from the number of lines,
  // which the windows rely on when stacking. A width of 0 leaves the text at its natural width.
  if (width > 0) label->setWidth(width);
  return label;
}

std::unique_ptr<engine::Button> Helper::makeSelectButtonWithText(float width, float height,
                                                                 const std::string& text,
                                                                 float size) {
  auto button = engine::Button::create(Helper::context().resources(), "blank_40x40_16.png");
  if (!button) return nullptr;
  button->setScale9Enabled(true);
  button->setCapInsets(kBlankInsets);
  button->setContentSize({width, height});
  button->setColor(Palette::kActive);
  // The text wraps 10 short of the button's width, leaving 5 on each side: 290 in a button of 300.
  auto label =
      makeLabel(text, size, engine::Color3B::white(), engine::TextHAlignment::Center, width - 10);
  label->setPosition(width / 2, height / 2);
  button->addChild(std::move(label), 1);
  return button;
}

std::unique_ptr<engine::Button> Helper::makeTextButton(const std::string& text, float size,
                                                       float width, float height,
                                                       engine::Color3B color) {
  // The label is made before the button because its own size may decide the button's.
  auto label = makeLabel(text, size, color, engine::TextHAlignment::Center, 0);
  engine::Size own = label->getContentSize();
  auto button = engine::Button::create(Helper::context().resources(), "square_16x16.png");
  if (!button) return nullptr;
  button->setScale9Enabled(true);
  button->setCapInsets(engine::Rect(4, 4, 8, 8));
  // Only the text is seen; the whole rectangle takes touches.
  button->setOpacity(0);
  // Zero in either direction means the text's own size. Width 0 and height 40 give a button as
  // wide as its text and 40 high, which makes a small line of text easier to hit.
  float w = width > 0 ? width : own.width;
  float h = height > 0 ? height : own.height;
  button->setContentSize({w, h});
  label->setPosition(w / 2, h / 2);
  button->addChild(std::move(label), 1);
  return button;
}

void Helper::makeToggle(engine::DrawNode* node, bool on) {
  // The same node is drawn again at each change, so the old shapes have to go first.
  node->clear();
  engine::Color3B c = on ? Palette::kActive : Palette::kInactive;
  engine::Color4B track{c.r, c.g, c.b, 255};
  float knobX = on ? 25 : -25;
  // A pill 114 wide and 64 high: two end circles and the rectangle between.
  node->drawSolidCircle({-25, 0}, 32, track);
  node->drawSolidCircle({25, 0}, 32, track);
  node->drawSolidRect({-25, -32}, {25, 32}, track);
  // The knob's radius of 25 inside the pill's 32 leaves a rim of 7 in the track's colour.
  node->drawSolidCircle({knobX, 0}, 25, {255, 255, 255, 255});
  // The tag is the toggle's state: the settings window reads it to flip the toggle and to save, so
  // it must change together with the drawing.
  node->setTag(on ? 1 : 0);
}

void Helper::putScrollBar(engine::Node* layer, engine::ScrollView* view, engine::Node* frame,
                          engine::Color3B color) {
  constexpr float m = 5;
  view->setScrollBarEnabled(false);
  float viewH = view->getContentSize().height;
  float contentH = view->getInnerContainerSize().height;
  // When everything fits there is no bar, and the range that the code below divides by is above
  // zero.
  if (contentH <= viewH) return;

  auto trackSprite = blank(30, viewH, engine::Color3B::white());
  if (!trackSprite) return;
  trackSprite->setAnchorPoint({0.5f, 0});
  // Stands outside the frame: 30 wide around 25 past the right edge, so from 10 to 40 beyond it.
  trackSprite->setPosition(frame->getContentSize().width + 25, 0);
  trackSprite->setName("scroll_bar_back");
  engine::Node* track = frame->addChild(std::move(trackSprite), 0);

  auto hitButton = engine::Button::create(Helper::context().resources(), "blank_40x40_16.png");
  if (!hitButton) return;
  hitButton->setScale9Enabled(true);
  hitButton->setCapInsets(kBlankInsets);
  hitButton->setPressedActionEnabled(false);
  // 10 wider than the track on either side, so the bar is easier to grab.
  hitButton->setContentSize({50, viewH});
  hitButton->setColor(engine::Color3B::white());
  hitButton->setOpacity(0);
  hitButton->setAnchorPoint({0.5f, 0});
  hitButton->setPosition(track->getContentSize().width / 2, 0);
  engine::Button* hit = track->addChild(std::move(hitButton), 1);

  auto knobSprite = blank(20, 200, color);
  // The knob is 200 high, so its centre starts 100 + m below the top, which leaves a margin of 5.
  knobSprite->setPosition(hit->getContentSize().width / 2, hit->getContentSize().height - 100 - m);
  engine::Node* knob = hit->addChild(std::move(knobSprite), 1);

  float knobH = knob->getContentSize().height;
  float hitH = hit->getContentSize().height;
  // The distance the knob's centre can move. A view of 1000 over content of 1600 gives 1000 - 200
  // - 10 = 790 of travel for a range of 600.
  float travel = hitH - knobH - 2 * m;
  float range = contentH - viewH;
  // The knob follows the content: at the top when the content shows its top.
  auto follow = [=](engine::ScrollView* v, engine::ScrollView::EventType) {
    float contentY = v->getInnerContainerPosition().y;
    // The content's y runs from -range, showing its top, to 0, showing its bottom. With the
    // numbers above, -600 puts the knob at 895, -300 at 500 and 0 at 105.
    knob->setPositionY(m + knobH / 2 - travel * (contentY / range));
  };
  // Called once by hand so the knob is right before the first scroll event.
  follow(view, engine::ScrollView::EventType::Scrolling);
  view->addEventListener(follow);

  // Dragging anywhere on the bar jumps the content to the matching place.
  hit->addTouchEventListener([=](engine::Button* b, engine::Button::TouchEventType type) {
    engine::Vec2 p;
    switch (type) {
      case engine::Button::TouchEventType::Began:
        p = b->getTouchBeganPosition();
        break;
      case engine::Button::TouchEventType::Moved:
        p = b->getTouchMovePosition();
        break;
      default:
        p = b->getTouchEndPosition();
        break;
    }
    // The y of the bar's lower edge: its absolute position less the part of its height below the
    // anchor. Subtracting it turns the touch into a height along the bar.
    float bottom = getAbsolutePos(layer, b).y -
                   b->getAnchorPoint().y * b->getContentSize().height * b->getScaleY();
    float d = p.y - bottom;
    // Keeps the knob's centre within the travel, 105 to 895 in the example, even when the finger
    // leaves the bar.
    float knobY = std::min(hitH - knobH / 2 - m, std::max(d, m + knobH / 2));
    knob->setPositionY(knobY);
    // A scroll still gliding on would otherwise pull the content away from the place set next.
    view->stopAutoScroll();
    // The inverse of follow: a knob at 500 gives 395 / 790 * -600 = -300. The two formulas must be
    // changed together.
    view->setInnerContainerPosition({0, (knobY - knobH / 2 - m) / travel * (viewH - contentH)});
  });
}
