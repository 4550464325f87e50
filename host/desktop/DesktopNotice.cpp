/*
 * Keeps one message and a countdown that clears it after kSeconds of ticks.
 */
#include "desktop/DesktopNotice.h"

#include <utility>

void DesktopNotice::show(std::string text) {
  text_ = std::move(text);
  secondsLeft_ = kSeconds;
}

void DesktopNotice::tick(float dt) {
  if (secondsLeft_ <= 0) return;
  secondsLeft_ -= dt;
  if (secondsLeft_ <= 0) text_.clear();
}
