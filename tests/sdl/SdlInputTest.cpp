/*
 * Hand-made SDL events go through the input translator, and the tests compare what a scene's
 * listeners then hear, written as lines of text. feed() queues input with the director and keeps
 * lifecycle news in a list of its own; pump() adds the tilt readings that depend on time.
 * Listeners are heard on the director's tick, so a test feeds its events first and calls frame()
 * to read the log. The translator takes the director's letterbox when it is made, which needs
 * SetUp's sizes in place. No window is opened.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/AccelerationListener.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/KeyboardListener.h"
#include "engine/Scene.h"
#include "engine/TouchListener.h"
#include "engine/WheelListener.h"
#include "engine/sdl/SdlInput.h"

namespace engine::sdl {
namespace {

class CountingApp : public Application {
 public:
  bool applicationDidFinishLaunching() override { return true; }
  void applicationDidEnterBackground() override { calls.push_back("background"); }
  void applicationWillEnterForeground() override { calls.push_back("foreground"); }
  std::vector<std::string> calls;
};

// A scene that writes down every touch, key, tilt and wheel turn it hears.
class SdlInputTest : public testing::Test {
 protected:
  void SetUp() override {
    Director* d = Director::getInstance();
    // Frame and design are the same size, so the canvas fills the frame without bars until a test
    // changes one.
    d->setFrameSize(Size(640, 1136));
    d->setDesignResolutionSize(640, 1136);
    d->runWithScene(Scene::create(engine::Director::getInstance()->getResources()));
    Scene* scene = d->getRunningScene();
    auto touches = TouchListener::create();
    touches->onTouchBegan = [this](Touch* t) {
      log.push_back("began " + where(t));
      return true;
    };
    touches->onTouchMoved = [this](Touch* t) { log.push_back("moved " + where(t)); };
    touches->onTouchEnded = [this](Touch* t) { log.push_back("ended " + where(t)); };
    scene->addEventListener(std::move(touches));
    auto keys = KeyboardListener::create();
    keys->onKeyPressed = [this](KeyCode k) { log.push_back(std::string("pressed ") + name(k)); };
    keys->onKeyReleased = [this](KeyCode k) { log.push_back(std::string("released ") + name(k)); };
    scene->addEventListener(std::move(keys));
    scene->addEventListener(AccelerationListener::create(
        [this](const Acceleration& a) { log.push_back("tilt " + std::to_string(int(a.x))); }));
    scene->addEventListener(WheelListener::create([this](Vec2 at, Vec2 drag) {
      log.push_back("wheel " + std::to_string(int(at.x)) + "," + std::to_string(int(at.y)) +
                    " by " + std::to_string(int(drag.x)) + "," + std::to_string(int(drag.y)));
      return true;
    }));
  }
  // The director is one object for the whole program; without the reset its scene and listeners
  // would carry over into the next test.
  void TearDown() override { Director::resetInstance(); }

  static std::string where(Touch* t) {
    Vec2 p = t->getLocation();
    return std::to_string(t->getId()) + " " + std::to_string(int(p.x)) + "," +
           std::to_string(int(p.y));
  }
  static const char* name(KeyCode k) { return k == KeyCode::Back ? "back" : "other"; }

  // Hands an event's meaning on as the window's loop does: input to the
  // director, the rest written down.
  void feed(SdlInput& input, const SDL_Event& e) {
    std::optional<SdlInput::Event> event = input.handle(e);
    if (!event) return;
    switch (event->kind) {
      case SdlInput::Event::Kind::Input:
        Director::getInstance()->queueInput(event->input);
        break;
      case SdlInput::Event::Kind::Background:
        lifecycle.push_back("background");
        break;
      case SdlInput::Event::Kind::Foreground:
        lifecycle.push_back("foreground");
        break;
      case SdlInput::Event::Kind::Quit:
        lifecycle.push_back("quit");
        break;
      case SdlInput::Event::Kind::ToggleFullscreen:
        lifecycle.push_back("fullscreen");
        break;
    }
  }
  void pump(SdlInput& input, double now) {
    for (const InputEvent& reading : input.pump(now)) Director::getInstance()->queueInput(reading);
  }
  // At 320 x 568 for a 640 x 1136 frame, a window point doubles and y turns over: (160, 0) is
  // canvas (320, 1136).
  static SdlInput halfSizeWindow() {
    return SdlInput(Size(320, 568), Director::getInstance()->getLetterbox());
  }

  std::vector<std::string> frame() {
    // Cleared first, so each call returns only what this tick delivered and an empty list means
    // nothing was heard.
    log.clear();
    Director::getInstance()->tick(1.0f / 60);
    return log;
  }

  static SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0,
                               Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  static SDL_Event mouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
  }
  static SDL_Event wheel(int x, int y, float dx, float dy,
                         Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    // The whole-number fields lose fractions: -0.5 becomes 0 here and survives only in preciseY,
    // so a touchpad's small turns are heard only if the precise fields are read.
    e.wheel.x = static_cast<Sint32>(dx);
    e.wheel.y = static_cast<Sint32>(dy);
    e.wheel.preciseX = dx;
    e.wheel.preciseY = dy;
    e.wheel.direction = direction;
    e.wheel.mouseX = x;
    e.wheel.mouseY = y;
    return e;
  }
  static SDL_Event key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
  }
  static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    // SDL gives fingers as shares of the window, 0 to 1 with y down, not pixels: (0.25, 0.75) is
    // window (80, 426) and canvas (160, 284).
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  static SDL_Event window(Uint8 event, int w = 0, int h = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.data1 = w;
    e.window.data2 = h;
    return e;
  }

  std::vector<std::string> log;
  // Unlike log, this is not cleared by frame(), so it holds the whole test's lifecycle events in
  // order.
  std::vector<std::string> lifecycle;
};

using Log = std::vector<std::string>;

TEST_F(SdlInputTest, TheLeftMouseButtonIsATouchInCanvasUnits) {
  // The window shows the 640 x 1136 frame at half size; canvas y is up.
  SdlInput input = halfSizeWindow();
  feed(input, mouseButton(SDL_MOUSEBUTTONDOWN, 160, 0));
  // Heard as a move only because the button is down. (100, 284) doubles to (200, 568) from the
  // top, which is also 1136 - 568 = 568 from the bottom.
  feed(input, mouseMotion(100, 284));
  feed(input, mouseButton(SDL_MOUSEBUTTONUP, 0, 568));
  EXPECT_EQ(frame(), (Log{"began 0 320,1136", "moved 0 200,568", "ended 0 0,0"}));

  // Motion without the button held, other buttons and the mouse that SDL
  // makes up from fingers are not touches.
  feed(input, mouseMotion(10, 10));
  feed(input, mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, 0, SDL_BUTTON_RIGHT));
  feed(input, mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID));
  EXPECT_EQ(frame(), Log{});
}

TEST_F(SdlInputTest, AWheelTurnIsADragAtThePointerInCanvasUnits) {
  SdlInput input = halfSizeWindow();
  // A notch away from the player is a finger moving down: the list shows
  // what is above. Natural scrolling flips it; a touchpad gives fractions.
  feed(input, wheel(160, 284, 0, 1));
  feed(input, wheel(160, 284, 0, 1, SDL_MOUSEWHEEL_FLIPPED));
  // A whole notch is 100 canvas units in these expectations, so half a notch towards the player is
  // 50, upwards.
  feed(input, wheel(0, 568, 0, -0.5f));
  feed(input, wheel(160, 0, 1, 0));
  // A turn of nothing is not a turn.
  feed(input, wheel(160, 284, 0, 0));
  EXPECT_EQ(frame(), (Log{"wheel 320,568 by 0,-100", "wheel 320,568 by 0,100", "wheel 0,0 by 0,50",
                          "wheel 320,1136 by -100,0"}));
}

TEST_F(SdlInputTest, AResizedWindowKeepsTouchesOnTheLetterboxedFrame) {
  SdlInput input = halfSizeWindow();
  // Wider than the frame's shape: 40-pixel bars left and right.
  feed(input, window(SDL_WINDOWEVENT_SIZE_CHANGED, 400, 568));
  // The height keeps the scale at a half, so the frame is 320 wide and starts at (400 - 320) / 2 =
  // 40: window x 40 is canvas 0, and 360 is (360 - 40) * 2 = 640.
  feed(input, mouseButton(SDL_MOUSEBUTTONDOWN, 40, 568));
  feed(input, mouseButton(SDL_MOUSEBUTTONUP, 360, 0));
  EXPECT_EQ(frame(), (Log{"began 0 0,0", "ended 0 640,1136"}));
}

TEST_F(SdlInputTest, EachFingerIsItsOwnTouch) {
  SdlInput input = halfSizeWindow();
  // Touch ids aren't SDL's finger ids: 77 and 78 become 1 and 2 in the order they land, and 0 is
  // the mouse's.
  feed(input, finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f));
  feed(input, finger(SDL_FINGERDOWN, 78, 0.25f, 0.75f));
  feed(input, finger(SDL_FINGERMOTION, 77, 0.5f, 0.25f));
  feed(input, finger(SDL_FINGERUP, 77, 0.5f, 0.25f));
  feed(input, finger(SDL_FINGERUP, 78, 0.25f, 0.75f));
  // Finger 99 never went down, so its motion must give no touch.
  feed(input, finger(SDL_FINGERMOTION, 99, 0.1f, 0.1f));
  EXPECT_EQ(frame(), (Log{"began 1 320,568", "began 2 160,284", "moved 1 320,852",
                          "ended 1 320,852", "ended 2 160,284"}));
}

TEST_F(SdlInputTest, EscapeAndBackspaceAreTheBackKey) {
  SdlInput input = halfSizeWindow();
  feed(input, key(SDL_KEYDOWN, SDLK_ESCAPE));
  // The repeat SDL sends for a held key must not press again: one hold is one press and one
  // release.
  feed(input, key(SDL_KEYDOWN, SDLK_ESCAPE, 1));
  feed(input, key(SDL_KEYUP, SDLK_ESCAPE));
  feed(input, key(SDL_KEYDOWN, SDLK_BACKSPACE));
  feed(input, key(SDL_KEYUP, SDLK_BACKSPACE));
  feed(input, key(SDL_KEYDOWN, SDLK_a));
  EXPECT_EQ(frame(), (Log{"pressed back", "released back", "pressed back", "released back",
                          "pressed other"}));
}

TEST_F(SdlInputTest, F11AndAltEnterToggleFullscreenAndTheGameDoesNotHearThem) {
  SdlInput input = halfSizeWindow();
  feed(input, key(SDL_KEYDOWN, SDLK_F11));
  feed(input, key(SDL_KEYDOWN, SDLK_F11, 1));
  // The release is swallowed like the press; otherwise the game would hear the end of a key it
  // never saw go down.
  feed(input, key(SDL_KEYUP, SDLK_F11));
  feed(input, key(SDL_KEYDOWN, SDLK_RETURN, 0, KMOD_LALT));
  feed(input, key(SDL_KEYUP, SDLK_RETURN, 0, KMOD_LALT));
  feed(input, key(SDL_KEYDOWN, SDLK_RETURN, 0, KMOD_RALT));
  // Enter alone (or with Control) is an ordinary key.
  feed(input, key(SDL_KEYDOWN, SDLK_RETURN));
  feed(input, key(SDL_KEYDOWN, SDLK_RETURN, 0, KMOD_LCTRL));
  EXPECT_EQ(lifecycle, (Log{"fullscreen", "fullscreen", "fullscreen"}));
  EXPECT_EQ(frame(), (Log{"pressed other", "pressed other"}));
}

TEST_F(SdlInputTest, HeldArrowsTiltThirtyTimesASecond) {
  SdlInput input = halfSizeWindow();
  pump(input, 10.0);
  feed(input, key(SDL_KEYDOWN, SDLK_LEFT));
  pump(input, 10.05);
  feed(input, key(SDL_KEYDOWN, SDLK_RIGHT));
  // Left and right are both down for the reading at 10.067, so they cancel to 0.
  pump(input, 10.07);
  feed(input, key(SDL_KEYUP, SDLK_LEFT));
  // The reading is due at 10 + 3/30 = 10.1; the small margin keeps floating-point rounding from
  // leaving the call just short of it.
  pump(input, 10.1 + 1e-6);
  feed(input, key(SDL_KEYUP, SDLK_RIGHT));
  pump(input, 10.14);
  // Readings at 10, 10.033, 10.067, 10.1 and 10.133 s; arrows never reach
  // the keyboard listeners.
  EXPECT_EQ(frame(), (Log{"tilt 0", "tilt -1", "tilt 0", "tilt 1", "tilt 0"}));
}

TEST_F(SdlInputTest, ACanvasLetterboxedInTheFrameTakesTouchesOnTheCanvasOnly) {
  // A frame 200 pixels taller than the canvas: 100-pixel bands above and
  // below, 50 pixels each in the half-size window.
  Director::getInstance()->setFrameSize(Size(640, 1336));
  SdlInput input(Size(320, 668), Director::getInstance()->getLetterbox());
  // Window y 50 is 100 in the frame, the canvas's top edge at 1136; y 618 is 1236, and less the
  // band of 100 that is 1136 down, so canvas 0.
  feed(input, mouseButton(SDL_MOUSEBUTTONDOWN, 0, 50));
  feed(input, mouseButton(SDL_MOUSEBUTTONUP, 320, 618));
  EXPECT_EQ(frame(), (Log{"began 0 0,1136", "ended 0 640,0"}));
}

TEST_F(SdlInputTest, MinimisingIsGoingToTheBackgroundAndRestoringComingBack) {
  // The input says what happened; the application hears it from the caller.
  CountingApp app;
  SdlInput input = halfSizeWindow();
  // Nothing was minimised yet, so this restore says nothing; the repeats below are dropped too,
  // leaving one event for each real change.
  feed(input, window(SDL_WINDOWEVENT_RESTORED));
  feed(input, window(SDL_WINDOWEVENT_MINIMIZED));
  EXPECT_TRUE(input.isInBackground());
  feed(input, window(SDL_WINDOWEVENT_MINIMIZED));
  feed(input, window(SDL_WINDOWEVENT_RESTORED));
  feed(input, window(SDL_WINDOWEVENT_RESTORED));
  EXPECT_EQ(lifecycle, (Log{"background", "foreground"}));
  EXPECT_FALSE(input.isInBackground());
  EXPECT_EQ(app.calls, Log{});
}

TEST_F(SdlInputTest, ClosingTheWindowIsQuitting) {
  SdlInput input = halfSizeWindow();
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  feed(input, quit);
  // Quitting is only reported: input after it is still translated, and stopping is left to the
  // caller.
  feed(input, key(SDL_KEYDOWN, SDLK_a));
  EXPECT_EQ(lifecycle, Log{"quit"});
  EXPECT_EQ(frame(), Log{"pressed other"});
}

}  // namespace
}  // namespace engine::sdl
