// Screen metrics, asked of the game's context (ScreenMetrics), and the touch,
// position and number helpers.

#include "engine/Node.h"
#include "engine/Touch.h"
#include "services/Format.h"
#include "services/Helper.h"

float Helper::getCanvasSize(float pixels) {
  return context().metrics().getCanvasSize(pixels);
}

float Helper::getUpDownBlackHeight() {
  return context().metrics().getUpDownBlackHeight();
}

float Helper::getRightLeftBlackWidth() {
  return context().metrics().getRightLeftBlackWidth();
}

float Helper::getUpBlank() {
  return context().metrics().getUpBlank();
}

float Helper::getDownBlank() {
  return context().metrics().getDownBlank();
}

float Helper::getAdjustY() {
  return context().metrics().getAdjustY();
}

float Helper::getBaseY() {
  return context().metrics().getBaseY();
}

// A null touch gives a default Vec2.
engine::Vec2 Helper::locationFromTouch(const engine::Touch* touch) {
  return touch ? touch->getLocation() : engine::Vec2();
}

// Climbs from the node towards the layer, turning the position into each parent's space. A node at
// x 10 in a parent at x 100, with anchor 5 and scale 2, ends at 100 + (10 - 5) * 2 = 110. The
// layer's own position is left out, and rotation is not counted.
engine::Vec2 Helper::getAbsolutePos(const engine::Node* layer, const engine::Node* node) {
  engine::Vec2 p = node->getPosition();
  for (const engine::Node* parent = node->getParent(); parent && parent != layer;
       parent = parent->getParent()) {
    engine::Vec2 anchor = parent->getAnchorPointInPoints();
    p = {parent->getPositionX() + (p.x - anchor.x) * parent->getScaleX(),
         parent->getPositionY() + (p.y - anchor.y) * parent->getScaleY()};
  }
  return p;
}

// Cuts three digits off the end each round: 1234567 leaves ",567", then ",234,567", then gets its
// leading 1. The zero padding keeps 1005 as "1,005".
std::string Helper::addConma(int n) {
  std::string suffix;
  while (n >= 1000) {
    suffix = ui::format(",%03d", n % 1000) + suffix;
    n /= 1000;
  }
  return ui::format("%d", n) + suffix;
}
