// Screen metrics: frame pixels to canvas units, and the bands kept free for
// the host's banners and the screen's safe area.
#include "services/ScreenMetrics.h"

float ScreenMetrics::getCanvasSize(float pixels) const {
  return pixels / letterbox_.scale;
}

float ScreenMetrics::getUpDownBlackHeight() const {
  return letterbox_.bandHeight();
}

float ScreenMetrics::getRightLeftBlackWidth() const {
  return letterbox_.bandWidth();
}

float ScreenMetrics::getUpBlank() const {
  float blank = getCanvasSize(100 * host_.getScaleFactor());
  return blank < 0 ? 0 : blank;
}

float ScreenMetrics::getDownBlank() const {
  // The lower black bar already gives part of the room the banner needs.
  float pixels = host_.getFooterAdHeight() + host_.getSafeareaBottomY() - getUpDownBlackHeight();
  float blank = getCanvasSize(pixels);
  return blank < 0 ? 0 : blank;
}

float ScreenMetrics::getAdjustY() const {
  return 1136 - canvas_.height;
}

float ScreenMetrics::getBaseY() const {
  return (canvas_.height - 960) * 0.5f;
}
