#pragma once

#include <memory>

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

}  // namespace ui
