#include "engine/sdl/SdlInput.h"

#include <SDL.h>

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/sdl/WindowFit.h"

namespace engine::sdl {

namespace {
enum TouchKind { kBegan, kMoved, kEnded };

bool isBackKey(SDL_Keycode key) {
  return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK;
}
}  // namespace

double SdlInput::tiltX() const {
  if (left_ == right_) return 0;
  return left_ ? -1 : 1;
}

void SdlInput::touch(int kind, int id, Vec2 windowPoint) {
  Director* d = Director::getInstance();
  Vec2 frame = WindowFit::of(d->getFrameSize(), window_).windowToFrame(windowPoint);
  Vec2 canvas = d->convertFramePointToCanvas(frame);
  if (kind == kBegan) d->queueTouchBegan(id, canvas);
  if (kind == kMoved) d->queueTouchMoved(id, canvas);
  if (kind == kEnded) d->queueTouchEnded(id, canvas);
}

int SdlInput::fingerId(int64_t finger, bool create) {
  auto it = fingers_.find(finger);
  if (it != fingers_.end()) return it->second;
  if (!create) return -1;
  int id = nextFinger_++;
  fingers_[finger] = id;
  return id;
}

bool SdlInput::handle(const SDL_Event& e) {
  Director* d = Director::getInstance();
  switch (e.type) {
    case SDL_QUIT:
      return false;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // SDL repeats finger touches as mouse events; the fingers count already.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      if (down == mouseDown_) break;
      mouseDown_ = down;
      touch(down ? kBegan : kEnded, 0,
            Vec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      break;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
      touch(kMoved, 0, Vec2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      int id = fingerId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (id < 0) break;
      Vec2 p(e.tfinger.x * window_.width, e.tfinger.y * window_.height);
      if (e.type == SDL_FINGERDOWN) touch(kBegan, id, p);
      if (e.type == SDL_FINGERMOTION) touch(kMoved, id, p);
      if (e.type == SDL_FINGERUP) {
        touch(kEnded, id, p);
        fingers_.erase(e.tfinger.fingerId);
      }
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) break;
      bool down = e.type == SDL_KEYDOWN;
      SDL_Keycode key = e.key.keysym.sym;
      if (key == SDLK_LEFT) {
        left_ = down;
      } else if (key == SDLK_RIGHT) {
        right_ = down;
      } else {
        d->queueKey(isBackKey(key) ? KeyCode::Back : KeyCode::Other, down);
      }
      break;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        window_ = Size(static_cast<float>(e.window.data1), static_cast<float>(e.window.data2));
      } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !background_) {
        background_ = true;
        if (Application* app = Application::getInstance()) app->applicationDidEnterBackground();
      } else if (e.window.event == SDL_WINDOWEVENT_RESTORED && background_) {
        background_ = false;
        if (Application* app = Application::getInstance()) app->applicationWillEnterForeground();
      }
      break;
    default:
      break;
  }
  return true;
}

void SdlInput::pump(double now) {
  // Readings keep a steady beat; after a long stall (a breakpoint, a slow
  // frame) the beat restarts instead of replaying every missed reading.
  if (nextTilt_ < 0 || now - nextTilt_ > 1) nextTilt_ = now;
  while (now >= nextTilt_) {
    Acceleration a;
    a.x = tiltX();
    a.timestamp = nextTilt_;
    Director::getInstance()->queueAcceleration(a);
    nextTilt_ += kTiltInterval;
  }
}

}  // namespace engine::sdl
