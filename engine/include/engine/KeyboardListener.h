#pragma once

#include <functional>
#include <memory>

#include "engine/EventListener.h"
#include "engine/KeyCode.h"

namespace engine {

// Key presses and releases, broadcast to every listener in the running scene.
class KeyboardListener : public EventListener {
 public:
  KeyboardListener() : EventListener(Kind::Keyboard) {}
  static std::unique_ptr<KeyboardListener> create() { return std::make_unique<KeyboardListener>(); }
  std::function<void(KeyCode)> onKeyPressed;
  std::function<void(KeyCode)> onKeyReleased;
};

}  // namespace engine
