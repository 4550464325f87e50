#include "desktop/HouseAdView.h"

#include <algorithm>

#include "engine/SystemFont.h"

using engine::Color4B;
using engine::Label;
using engine::LayerColor;
using engine::Size;

namespace {

constexpr Color4B kCard{252, 250, 240, 255};
constexpr Color4B kEdge{0, 204, 204, 255};
constexpr Color4B kName{40, 40, 40, 255};
constexpr Color4B kLine{90, 90, 90, 255};
constexpr Color4B kButton{0, 168, 168, 255};
constexpr Color4B kButtonText{255, 255, 255, 255};
constexpr Color4B kTag{150, 150, 150, 255};
// The icons are drawn at this size in the assets.
constexpr float kIconPixels = 112;
constexpr float kEdgeHeight = 4;
// A strip narrower than this (the big banner) has no room for the button:
// the whole card is the button there.
constexpr float kStripWidthWithButton = 480;
// Text sizes on a 300-unit-wide panel, growing with wider panels.
constexpr float kPanelWidth = 300;
constexpr float kPanelName = 28, kPanelLine = 22, kPanelButton = 24;
// No text of a strip gets smaller than this to fit.
constexpr float kSmallestText = 8;
// A strip's sizes are for one this high (the banners' 100 frame pixels at
// the usual frame); a strip of another height scales all of them, so a big
// banner that fills a phone's short top band (60 canvas units on a tall
// phone) is the same picture smaller, its name still larger than its tag.
constexpr float kStripHeight = 100;
constexpr float kTagSize = 16;

float stripScale(Size size) {
  return std::clamp(size.height / kStripHeight, 0.5f, 3.0f);
}

Label* label(engine::Resources& resources, engine::Node* on, float size, Color4B color, int z) {
  auto made = Label::createWithSystemFont(resources, "", engine::kSystemFont, size);
  made->setTextColor(color);
  return on->addChild(std::move(made), z);
}

}  // namespace

std::unique_ptr<HouseAdView> HouseAdView::create(engine::Resources& resources, Shape shape) {
  return std::make_unique<HouseAdView>(resources, shape);
}

HouseAdView::HouseAdView(engine::Resources& resources, Shape shape)
    : resources_(resources), shape_(shape) {
  card_ = addChild(LayerColor::create(resources, kCard), 0);
  edge_ = addChild(LayerColor::create(resources, kEdge), 1);
  // The sizes are the panel's until a layout sets the shape's own.
  name_ = label(resources, this, kPanelName, kName, 2);
  line_ = label(resources, this, kPanelLine, kLine, 2);
  action_ = addChild(LayerColor::create(resources, kButton), 2);
  actionCaption_ = label(resources, action_, kPanelButton, kButtonText, 1);
  tag_ = label(resources, this, kTagSize, kTag, 3);
  tag_->setString("AD");
  tag_->setAnchorPoint({1, 1});
}

void HouseAdView::setAd(const HouseAd& ad) {
  if (icon_) icon_->removeFromParent();
  icon_ = nullptr;
  ad_ = ad;
  if (auto sprite = engine::Sprite::create(resources_, ad.icon))
    icon_ = addChild(std::move(sprite), 2);
  name_->setString(ad.name);
  line_->setString(ad.line);
  actionCaption_->setString(ad.action);
  layout();
}

void HouseAdView::setContentSize(Size size) {
  // Compared before the base class stores the new size; afterwards the two would be equal and no
  // layout would run.
  bool changed = size != getContentSize();
  Node::setContentSize(size);
  if (changed) layout();
}

bool HouseAdView::contains(engine::Vec2 world) const {
  engine::Vec2 p = convertToNodeSpace(world);
  Size size = getContentSize();
  // The left and bottom edges count as inside, the right and top ones do not, so cards that touch
  // never both claim a point.
  return p.x >= 0 && p.y >= 0 && p.x < size.width && p.y < size.height;
}

void HouseAdView::layout() {
  Size size = getContentSize();
  card_->setContentSize(size);
  edge_->setContentSize({size.width, kEdgeHeight});
  edge_->setPosition(0, size.height - kEdgeHeight);
  float k = shape_ == Shape::Strip ? stripScale(size) : 1;
  tag_->setSystemFontSize(kTagSize * k);
  tag_->setPosition(size.width - 8 * k, size.height - kEdgeHeight - 2 * k);
  if (shape_ == Shape::Strip) {
    layoutStrip(size);
  } else {
    layoutPanel(size);
  }
}

// Icon | name over line | button, across the strip's middle.
void HouseAdView::layoutStrip(Size size) {
  float k = stripScale(size);
  bool roomy = size.width >= kStripWidthWithButton * k;
  name_->setSystemFontSize((roomy ? 30 : 24) * k);
  line_->setSystemFontSize((roomy ? 22 : 18) * k);
  actionCaption_->setSystemFontSize(24 * k);
  action_->setVisible(roomy);
  float middle = (size.height - kEdgeHeight) / 2;
  float iconSize = std::clamp(size.height - kEdgeHeight - 16 * k, 0.0f, kIconPixels * k);
  float margin = 14 * k;
  if (icon_) {
    icon_->setScale(iconSize / kIconPixels);
    icon_->setPosition(margin + iconSize / 2, middle);
  }
  Size caption = actionCaption_->getContentSize();
  Size button{caption.width + 32 * k,
              std::min(caption.height + 16 * k, size.height - kEdgeHeight - 8 * k)};
  action_->setContentSize(button);
  action_->setPosition(size.width - margin - button.width, middle - button.height / 2);
  actionCaption_->setPosition(button.width / 2, button.height / 2);

  float textX = margin + iconSize + 16 * k;
  float textEnd = roomy ? action_->getPositionX() - 12 * k : size.width - margin;
  // The name's row reaches up beside the "AD" tag in the top corner: it ends
  // short of the tag, so a long name never runs under it.
  float nameEnd = std::min(textEnd, tag_->getPositionX() - tag_->getContentSize().width - 6 * k);
  // The name and the line keep to one line each: a text too long for the
  // strip (Japanese in the big banner) gets a smaller size instead of a
  // second line the card has no room for.
  for (Label* text : {name_, line_}) {
    float textWidth = std::max(0.0f, (text == name_ ? nameEnd : textEnd) - textX);
    text->setAnchorPoint({0, 0.5f});
    text->setDimensions(0, 0);
    while (text->getContentSize().width > textWidth && text->getSystemFontSize() > kSmallestText)
      text->setSystemFontSize(text->getSystemFontSize() - 1);
  }
  name_->setPosition(textX, middle + name_->getContentSize().height / 2);
  line_->setPosition(textX, middle - line_->getContentSize().height / 2);
}

// The icon above the name, the line and the button, centred, with the space
// left over shared out evenly.
void HouseAdView::layoutPanel(Size size) {
  float grow = std::clamp(size.width / kPanelWidth, 1.0f, 1.5f);
  name_->setSystemFontSize(kPanelName * grow);
  line_->setSystemFontSize(kPanelLine * grow);
  actionCaption_->setSystemFontSize(kPanelButton * grow);
  action_->setVisible(true);
  float margin = 12 * grow;
  float inner = size.width - 2 * margin;
  for (Label* text : {name_, line_}) {
    text->setAnchorPoint({0.5f, 0.5f});
    text->setDimensions(inner, 0);
    text->setHorizontalAlignment(engine::TextHAlignment::Center);
  }
  Size caption = actionCaption_->getContentSize();
  Size button{caption.width + 40, caption.height + 16};
  action_->setContentSize(button);
  actionCaption_->setPosition(button.width / 2, button.height / 2);

  float nameH = name_->getContentSize().height, lineH = line_->getContentSize().height;
  // What is left for the icon after the texts, the button and five margins. With heights of 48, 60
  // and 56 on a 520 x 600 card, the margin is 18 and room is 600 - 4 - 48 - 60 - 56 - 90 = 342;
  // the icon takes its limit of 224, and each of the five gaps gets 118 / 5 = 23.6. When room is
  // negative, the icon shrinks to nothing and the gaps turn negative, which draws the parts closer
  // together.
  float room = size.height - kEdgeHeight - nameH - lineH - button.height - 5 * margin;
  float iconSize = std::clamp(room, 0.0f, 2 * kIconPixels);
  float gap = (room - iconSize) / 5;
  // y climbs from the bottom edge, past the button, the line and the name, to the icon; the fifth
  // margin and gap remain above the icon.
  float y = margin + gap;
  action_->setPosition((size.width - button.width) / 2, y);
  y += button.height + margin + gap;
  line_->setPosition(size.width / 2, y + lineH / 2);
  y += lineH + margin + gap;
  name_->setPosition(size.width / 2, y + nameH / 2);
  y += nameH + margin + gap;
  if (icon_) {
    icon_->setScale(iconSize / kIconPixels);
    icon_->setPosition(size.width / 2, y + iconSize / 2);
  }
}
