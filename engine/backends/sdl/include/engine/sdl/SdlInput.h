#pragma once

#include <cstdint>
#include <map>

#include "engine/Geometry.h"

union SDL_Event;

namespace engine::sdl {

// Turns SDL events into the director's input queue and the application's
// background and foreground calls:
// - the left mouse button is touch 0, each touch-screen finger another touch
//   (window pixels -> frame pixels -> canvas);
// - Escape and Backspace are the back key; every other key is Other;
// - holding the left or right arrow tilts the device: pump() queues an
//   accelerometer reading of x -1 or +1 (0 when neither or both are held)
//   30 times a second, as a phone's sensor keeps reporting;
// - minimising the window sends the app to the background, restoring it
//   brings it back.
class SdlInput {
 public:
  static constexpr double kTiltInterval = 1.0 / 30;

  // windowSize: the window in the units SDL reports mouse positions in.
  explicit SdlInput(Size windowSize) : window_(windowSize) {}

  // Answers false when the event asks the program to quit.
  bool handle(const SDL_Event& event);
  // Queues the accelerometer readings due by `now` (seconds, any steady clock).
  void pump(double now);

  bool isInBackground() const { return background_; }
  double tiltX() const;

 private:
  void touch(int kind, int id, Vec2 windowPoint);
  int fingerId(int64_t finger, bool create);

  Size window_;
  bool mouseDown_ = false;
  bool left_ = false;
  bool right_ = false;
  bool background_ = false;
  double nextTilt_ = -1;
  std::map<int64_t, int> fingers_;
  int nextFinger_ = 1;
};

}  // namespace engine::sdl
