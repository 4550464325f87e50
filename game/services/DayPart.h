#pragma once

// The four parts of the day that the local clock falls in: the sky, the
// clock's label and which monsters visit follow them. Their numbers are the
// sky pictures' (sky1.png .. sky4.png) and the order of a monster's
// appearance pattern.
namespace dayPart {

enum Part : int {
  kMorning = 1,
  kNoon = 2,
  kEvening = 3,
  kNight = 4,
};

inline constexpr int kCount = 4;

}  // namespace dayPart
