#pragma once

#include <array>
#include <cstdint>

#include "engine/Geometry.h"
#include "services/DayPart.h"
#include "services/GameContext.h"
#include "services/TimeAndTimeType.h"

namespace engine {
class Node;
class Runtime;
class Sprite;
}  // namespace engine

// The field's backdrop: one sky per part of the day, and the local time it
// follows. When the part of the day changes the old sky stays on top and fades
// out over the new one, one step a frame; while it fades the clock is not read.
class FieldSky {
 public:
  // Reads the local time the field opens at and adds the four skies to
  // `layer` behind everything, the current one shown.
  void build(const GameContext& context, engine::Node* layer, engine::Size visible, float adjustY);
  // One frame: reads the clock when its second has moved, or fades the old
  // sky a step. Answers whether the shown hour and minute changed.
  bool step();

  const TimeAndTimeType& now() const { return current_; }
  // How much of the old sky is left, 255..0; 0 when no fade is running.
  int fade() const { return fade_; }

 private:
  engine::Sprite* skyOf(int dayPart) const { return skies_[static_cast<size_t>(dayPart)]; }

  engine::Runtime* runtime_ = nullptr;
  engine::Node* layer_ = nullptr;
  TimeAndTimeType current_;
  TimeAndTimeType previous_;
  // The second of the clock that current_ was read at.
  int64_t clockRead_ = 0;
  int fade_ = 0;
  std::array<engine::Sprite*, dayPart::kNight + 1> skies_{};  // by day-part
};
