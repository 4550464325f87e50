/*
 * Turns SDL events into the engine's input and lifecycle events, and the arrow keys into a steady
 * series of tilt readings. handle() takes one event at a time and returns at most one; arrow keys
 * and window resizes only change state that later calls read. pump() then reports the tilt from
 * that state, so events should be handled before it for the readings to be current.
 */
#include "engine/sdl/SdlInput.h"

#include <SDL.h>

namespace engine::sdl {

namespace {
bool isBackKey(SDL_Keycode key) {
  return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK;
}

bool isFullscreenKey(const SDL_Keysym& key) {
  return key.sym == SDLK_F11 || (key.sym == SDLK_RETURN && (key.mod & KMOD_ALT));
}

SdlInput::Event lifecycle(SdlInput::Event::Kind kind) {
  SdlInput::Event e;
  e.kind = kind;
  return e;
}
}  // namespace

double SdlInput::tiltX() const {
  if (left_ == right_) return 0;
  return left_ ? -1 : 1;
}

// Two steps: from the window to the outer screen fitted inside it, then from there to the canvas.
// It depends on the latest window size, which handle() keeps.
Vec2 SdlInput::toCanvas(Vec2 windowPoint) const {
  return screen_.toCanvas(Letterbox::fit(screen_.outer, window_).toInner(windowPoint));
}

SdlInput::Event SdlInput::touch(InputEvent::Kind kind, int id, Vec2 windowPoint) const {
  Event e;
  e.input = InputEvent::touch(kind, id, toCanvas(windowPoint));
  return e;
}

int SdlInput::fingerId(int64_t finger, bool create) {
  auto it = fingers_.find(finger);
  if (it != fingers_.end()) return it->second;
  // A move or release of a finger whose press was not seen gets -1, and handle() drops it.
  if (!create) return -1;
  int id = nextFinger_++;
  fingers_[finger] = id;
  return id;
}

std::optional<SdlInput::Event> SdlInput::handle(const SDL_Event& e) {
  using Kind = InputEvent::Kind;
  switch (e.type) {
    case SDL_QUIT:
      return lifecycle(Event::Kind::Quit);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // SDL repeats finger touches as mouse events; the fingers count already.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      // Only changes of state pass, so a second press or a release without a press is ignored and
      // touches begin and end in pairs.
      if (down == mouseDown_) break;
      mouseDown_ = down;
      return touch(down ? Kind::TouchBegan : Kind::TouchEnded, 0,
                   Vec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
      return touch(Kind::TouchMoved, 0,
                   Vec2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
    case SDL_MOUSEWHEEL: {
      // A "natural scrolling" setting flips what the numbers mean.
      float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      // The drag runs against the wheel's numbers: preciseY of 1 gives -kWheelStep, or +kWheelStep
      // when flipped.
      Vec2 drag(-e.wheel.preciseX * flip * kWheelStep, -e.wheel.preciseY * flip * kWheelStep);
      if (drag == Vec2(0, 0)) break;
      Vec2 at(static_cast<float>(e.wheel.mouseX), static_cast<float>(e.wheel.mouseY));
      Event w;
      w.input = InputEvent::wheel(toCanvas(at), drag);
      return w;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      int id = fingerId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (id < 0) break;
      // SDL gives finger positions as fractions of the window: 0.25 across a window 800 wide is
      // 200.
      Vec2 p(e.tfinger.x * window_.width, e.tfinger.y * window_.height);
      if (e.type == SDL_FINGERDOWN) return touch(Kind::TouchBegan, id, p);
      if (e.type == SDL_FINGERMOTION) return touch(Kind::TouchMoved, id, p);
      // Forgotten once its id has been read, so the next press gets a new id even if SDL uses the
      // same finger number again.
      fingers_.erase(e.tfinger.fingerId);
      return touch(Kind::TouchEnded, id, p);
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // A held key's repeats are dropped, leaving one press and one release.
      if (e.key.repeat) break;
      bool down = e.type == SDL_KEYDOWN;
      SDL_Keycode key = e.key.keysym.sym;
      // Tested first, so that Return with Alt toggles fullscreen while Return alone goes on as an
      // ordinary key. The release is swallowed too.
      if (isFullscreenKey(e.key.keysym)) {
        if (down) return lifecycle(Event::Kind::ToggleFullscreen);
      } else if (key == SDLK_LEFT) {
        left_ = down;
      } else if (key == SDLK_RIGHT) {
        right_ = down;
      } else {
        Event k;
        k.input = InputEvent::keyEvent(isBackKey(key) ? KeyCode::Back : KeyCode::Other, down);
        return k;
      }
      break;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        window_ = Size(static_cast<float>(e.window.data1), static_cast<float>(e.window.data2));
      } else if ((e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                  e.window.event == SDL_WINDOWEVENT_HIDDEN) &&
                 !background_) {
        background_ = true;
        return lifecycle(Event::Kind::Background);
      } else if ((e.window.event == SDL_WINDOWEVENT_RESTORED ||
                  e.window.event == SDL_WINDOWEVENT_SHOWN) &&
                 background_) {
        background_ = false;
        return lifecycle(Event::Kind::Foreground);
      }
      break;
    default:
      break;
  }
  return std::nullopt;
}

std::vector<InputEvent> SdlInput::pump(double now) {
  std::vector<InputEvent> readings;
  // Readings keep a steady beat; after a long stall (a breakpoint, a slow
  // frame) the beat restarts instead of replaying every missed reading.
  if (nextTilt_ < 0 || now - nextTilt_ > 1) nextTilt_ = now;
  // Catches up on each beat due, stamped with its own time rather than `now`. If `now` is two and
  // a half intervals past nextTilt_, three readings come out and the next falls due half an
  // interval ahead. They all carry the tilt held at this moment.
  while (now >= nextTilt_) {
    Acceleration a;
    a.x = tiltX();
    a.timestamp = nextTilt_;
    readings.push_back(InputEvent::tilt(a));
    nextTilt_ += kTiltInterval;
  }
  return readings;
}

}  // namespace engine::sdl
