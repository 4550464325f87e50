#pragma once

// How a monster stands in one frame. Lengths are in design units, angles in
// radians; the body squash pivots on the middle of its bottom edge.
struct MonsterPose {
  double lift = 0;  // body raised above its resting height
  double squashX = 1;
  double squashY = 1;
  double tilt = 0;       // positive leans forward (to the right)
  double stepFront = 0;  // horizontal offsets of the feet
  double stepBack = 0;
  double liftFront = 0;  // feet raised off the ground
  double liftBack = 0;
  double armSwing = 0;
  double wingFlap = 0;
  double tailWag = 0;
  double phase = 0;  // walk phase, for flickering parts and sparkles
  bool blink = false;
  bool knockedOut = false;
};
