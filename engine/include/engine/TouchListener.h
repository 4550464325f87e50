#pragma once

#include <functional>
#include <memory>

#include "engine/EventListener.h"
#include "engine/Touch.h"

namespace engine {

// Takes touches one by one. The first listener (front to back) whose
// onTouchBegan answers true owns that touch until it ends; when it swallows,
// no listener below sees the touch at all.
class TouchListener : public EventListener {
 public:
  TouchListener() : EventListener(Kind::Touch) {}
  static std::unique_ptr<TouchListener> create() { return std::make_unique<TouchListener>(); }

  std::function<bool(Touch*)> onTouchBegan;
  std::function<void(Touch*)> onTouchMoved;
  std::function<void(Touch*)> onTouchEnded;
  std::function<void(Touch*)> onTouchCancelled;

  void setSwallowTouches(bool on) { swallow_ = on; }
  bool isSwallowTouches() const { return swallow_; }

 private:
  bool swallow_ = false;
};

}  // namespace engine
