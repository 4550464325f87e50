#pragma once

#include "engine/Acceleration.h"
#include "engine/Geometry.h"
#include "engine/KeyCode.h"

namespace engine {

// One piece of the player's input as the director queues it for the next
// frame. Touch and pointer locations are canvas units (origin bottom-left,
// y up).
struct InputEvent {
  enum class Kind {
    TouchBegan,
    TouchMoved,
    TouchEnded,
    TouchCancelled,
    KeyDown,
    KeyUp,
    Tilt,
    // A mouse wheel turned with the pointer at `location`; `drag` is the
    // finger movement it stands for (canvas units, y up).
    Wheel,
  };
  Kind kind = Kind::TouchBegan;
  int id = 0;
  Vec2 location;
  KeyCode key = KeyCode::Other;
  Acceleration acceleration;
  Vec2 drag;

  static InputEvent touch(Kind kind, int id, Vec2 location) {
    InputEvent e;
    e.kind = kind;
    e.id = id;
    e.location = location;
    return e;
  }
  static InputEvent keyEvent(KeyCode key, bool pressed) {
    InputEvent e;
    e.kind = pressed ? Kind::KeyDown : Kind::KeyUp;
    e.key = key;
    return e;
  }
  static InputEvent wheel(Vec2 location, Vec2 drag) {
    InputEvent e;
    e.kind = Kind::Wheel;
    e.location = location;
    e.drag = drag;
    return e;
  }
  static InputEvent tilt(const Acceleration& a) {
    InputEvent e;
    e.kind = Kind::Tilt;
    e.acceleration = a;
    return e;
  }
};

}  // namespace engine
