#pragma once

#include "engine/Geometry.h"

namespace engine {

// One finger (or the mouse) on the canvas. Locations are canvas coordinates.
class Touch {
 public:
  Touch(int id, Vec2 location)
      : id_(id), start_(location), previous_(location), location_(location) {}
  int getId() const { return id_; }
  Vec2 getLocation() const { return location_; }
  Vec2 getStartLocation() const { return start_; }
  Vec2 getPreviousLocation() const { return previous_; }
  void moveTo(Vec2 location) {
    previous_ = location_;
    location_ = location;
  }

 private:
  int id_;
  Vec2 start_;
  Vec2 previous_;
  Vec2 location_;
};

}  // namespace engine
