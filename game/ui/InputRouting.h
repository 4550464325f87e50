#pragma once

#include <memory>

#include "engine/KeyCode.h"
#include "engine/KeyboardListener.h"
#include "engine/Touch.h"
#include "engine/TouchListener.h"

namespace ui {

// Hands a layer's touches, one at a time and swallowed, to its own
// onTouchBegan, onTouchMoved, onTouchEnded and onTouchCancelled.
template <typename Layer>
void routeTouches(Layer* layer) {
  auto touches = engine::TouchListener::create();
  touches->setSwallowTouches(true);
  touches->onTouchBegan = [layer](engine::Touch* t) { return layer->onTouchBegan(t); };
  touches->onTouchMoved = [layer](engine::Touch* t) { layer->onTouchMoved(t); };
  touches->onTouchEnded = [layer](engine::Touch* t) { layer->onTouchEnded(t); };
  touches->onTouchCancelled = [layer](engine::Touch* t) { layer->onTouchCancelled(t); };
  layer->addEventListener(std::move(touches));
}

// Hands a layer's key releases (the back key among them) to its own onKeyReleased.
template <typename Layer>
void routeKeyReleases(Layer* layer) {
  auto keys = engine::KeyboardListener::create();
  keys->onKeyReleased = [layer](engine::KeyCode key) { layer->onKeyReleased(key); };
  layer->addEventListener(std::move(keys));
}

}  // namespace ui
