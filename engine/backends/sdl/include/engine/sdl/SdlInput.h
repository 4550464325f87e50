#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/Geometry.h"
#include "engine/InputEvent.h"
#include "engine/Letterbox.h"

union SDL_Event;

namespace engine::sdl {

// Turns SDL events into what they mean to the game, and leaves acting on
// them to the caller (the window's loop queues input with the director and
// tells the application it leaves or returns):
// - the left mouse button is touch 0, each touch-screen finger another touch
//   (window pixels -> frame pixels -> canvas, through the letterbox the
//   director gives);
// - a mouse wheel turn (or a touchpad's two-finger scroll) is a Wheel event
//   at the pointer: one notch away from the player stands for a finger
//   moving kWheelStep canvas units down, so the list under the pointer
//   shows what is above, as every desktop program scrolls;
// - Escape and Backspace are the back key; every other key is Other;
// - holding the left or right arrow tilts the device: pump() gives an
//   accelerometer reading of x -1 or +1 (0 when neither or both are held)
//   30 times a second, as a phone's sensor keeps reporting;
// - minimising or hiding the window (a browser hides a page whose tab is put
//   away) is going to the background, restoring or showing it coming back;
//   closing it is quitting;
// - F11 and Alt+Enter switch the window to fullscreen and back (the game
//   does not hear them).
class SdlInput {
 public:
  static constexpr double kTiltInterval = 1.0 / 30;
  static constexpr float kWheelStep = 100;

  struct Event {
    enum class Kind { Input, Background, Foreground, Quit, ToggleFullscreen };
    Kind kind = Kind::Input;
    InputEvent input;  // for Input
  };

  // windowSize: the window in the units SDL reports mouse positions in;
  // screen: the canvas's letterbox in the device frame.
  SdlInput(Size windowSize, const Letterbox& screen) : window_(windowSize), screen_(screen) {}

  // The letterbox changes when the game sets another design resolution.
  void setScreen(const Letterbox& screen) { screen_ = screen; }

  // What the event means, when it means anything to the game.
  std::optional<Event> handle(const SDL_Event& event);
  // The accelerometer readings due by `now` (seconds, any steady clock).
  std::vector<InputEvent> pump(double now);

  bool isInBackground() const { return background_; }
  double tiltX() const;

 private:
  Vec2 toCanvas(Vec2 windowPoint) const;
  Event touch(InputEvent::Kind kind, int id, Vec2 windowPoint) const;
  int fingerId(int64_t finger, bool create);

  Size window_;
  Letterbox screen_;
  bool mouseDown_ = false;
  bool left_ = false;
  bool right_ = false;
  bool background_ = false;
  double nextTilt_ = -1;
  std::map<int64_t, int> fingers_;
  int nextFinger_ = 1;
};

}  // namespace engine::sdl
