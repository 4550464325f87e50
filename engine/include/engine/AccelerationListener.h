#pragma once

#include <functional>
#include <memory>

#include "engine/Acceleration.h"
#include "engine/EventListener.h"

namespace engine {

// Accelerometer readings, broadcast to every listener in the running scene.
class AccelerationListener : public EventListener {
 public:
  AccelerationListener() : EventListener(Kind::Acceleration) {}
  static std::unique_ptr<AccelerationListener> create(std::function<void(const Acceleration&)> cb) {
    auto l = std::make_unique<AccelerationListener>();
    l->onAcceleration = std::move(cb);
    return l;
  }
  std::function<void(const Acceleration&)> onAcceleration;
};

}  // namespace engine
