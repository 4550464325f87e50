#pragma once

#include <functional>
#include <memory>

#include "engine/EventListener.h"
#include "engine/Geometry.h"

namespace engine {

// Turns of a mouse wheel (or a touchpad's two-finger scroll) with the pointer
// at a canvas point. `drag` is the finger movement the turn stands for, in
// canvas units (y up): what a list under the pointer moves by. Offered front
// to back in draw order; the first listener that answers true takes the turn
// and no one below sees it (a dialog takes every turn so that nothing behind
// it scrolls).
class WheelListener : public EventListener {
 public:
  WheelListener() : EventListener(Kind::Wheel) {}
  static std::unique_ptr<WheelListener> create(std::function<bool(Vec2 location, Vec2 drag)> cb) {
    auto l = std::make_unique<WheelListener>();
    l->onWheel = std::move(cb);
    return l;
  }
  std::function<bool(Vec2 location, Vec2 drag)> onWheel;
};

}  // namespace engine
