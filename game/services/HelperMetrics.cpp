// Screen metrics: frame pixels to canvas units, and the bands kept free for
// the host's banners and the screen's safe area.

#include "bridge/AdControl.h"
#include "bridge/AppPlatform.h"
#include "engine/Node.h"
#include "engine/Touch.h"
#include "services/Format.h"
#include "services/Helper.h"

namespace {

// The director works out where the canvas sits in the frame; the game only
// asks.
engine::Letterbox letterbox() {
  return Helper::context().letterbox();
}

}  // namespace

float Helper::getCanvasSize(float pixels) {
  return pixels / letterbox().scale;
}

float Helper::getUpDownBlackHeight() {
  return letterbox().bandHeight();
}

float Helper::getRightLeftBlackWidth() {
  return letterbox().bandWidth();
}

float Helper::getUpBlank() {
  float blank = getCanvasSize(100 * AppPlatform::getScaleFactor());
  return blank < 0 ? 0 : blank;
}

float Helper::getDownBlank() {
  // The lower black bar already gives part of the room the banner needs.
  float pixels =
      AdControl::getFooterAdHeight() + AppPlatform::getSafeareaBottomY() - getUpDownBlackHeight();
  float blank = getCanvasSize(pixels);
  return blank < 0 ? 0 : blank;
}

float Helper::getAdjustY() {
  return 1136 - context().canvas().height;
}

float Helper::getBaseY() {
  return (context().canvas().height - 960) * 0.5f;
}

engine::Vec2 Helper::locationFromTouch(const engine::Touch* touch) {
  return touch ? touch->getLocation() : engine::Vec2();
}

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

std::string Helper::addConma(int n) {
  std::string suffix;
  while (n >= 1000) {
    suffix = ui::format(",%03d", n % 1000) + suffix;
    n /= 1000;
  }
  return ui::format("%d", n) + suffix;
}
