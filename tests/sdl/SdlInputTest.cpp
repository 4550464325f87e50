#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/AccelerationListener.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/KeyboardListener.h"
#include "engine/Scene.h"
#include "engine/TouchListener.h"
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

// A scene that writes down every touch, key and tilt it hears.
class SdlInputTest : public testing::Test {
 protected:
  void SetUp() override {
    Director* d = Director::getInstance();
    d->setFrameSize(Size(640, 1136));
    d->setDesignResolutionSize(640, 1136);
    d->runWithScene(Scene::create());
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
  }
  void TearDown() override { Director::resetInstance(); }

  static std::string where(Touch* t) {
    Vec2 p = t->getLocation();
    return std::to_string(t->getId()) + " " + std::to_string(int(p.x)) + "," +
           std::to_string(int(p.y));
  }
  static const char* name(KeyCode k) { return k == KeyCode::Back ? "back" : "other"; }

  std::vector<std::string> frame() {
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
  static SDL_Event key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
  }
  static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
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
};

using Log = std::vector<std::string>;

TEST_F(SdlInputTest, TheLeftMouseButtonIsATouchInCanvasUnits) {
  // The window shows the 640 x 1136 frame at half size; canvas y is up.
  SdlInput input(Size(320, 568));
  input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 160, 0));
  input.handle(mouseMotion(100, 284));
  input.handle(mouseButton(SDL_MOUSEBUTTONUP, 0, 568));
  EXPECT_EQ(frame(), (Log{"began 0 320,1136", "moved 0 200,568", "ended 0 0,0"}));

  // Motion without the button held, other buttons and the mouse that SDL
  // makes up from fingers are not touches.
  input.handle(mouseMotion(10, 10));
  input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, 0, SDL_BUTTON_RIGHT));
  input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID));
  EXPECT_EQ(frame(), Log{});
}

TEST_F(SdlInputTest, AResizedWindowKeepsTouchesOnTheLetterboxedFrame) {
  SdlInput input(Size(320, 568));
  // Wider than the frame's shape: 40-pixel bars left and right.
  input.handle(window(SDL_WINDOWEVENT_SIZE_CHANGED, 400, 568));
  input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 40, 568));
  input.handle(mouseButton(SDL_MOUSEBUTTONUP, 360, 0));
  EXPECT_EQ(frame(), (Log{"began 0 0,0", "ended 0 640,1136"}));
}

TEST_F(SdlInputTest, EachFingerIsItsOwnTouch) {
  SdlInput input(Size(320, 568));
  input.handle(finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f));
  input.handle(finger(SDL_FINGERDOWN, 78, 0.25f, 0.75f));
  input.handle(finger(SDL_FINGERMOTION, 77, 0.5f, 0.25f));
  input.handle(finger(SDL_FINGERUP, 77, 0.5f, 0.25f));
  input.handle(finger(SDL_FINGERUP, 78, 0.25f, 0.75f));
  input.handle(finger(SDL_FINGERMOTION, 99, 0.1f, 0.1f));
  EXPECT_EQ(frame(), (Log{"began 1 320,568", "began 2 160,284", "moved 1 320,852",
                          "ended 1 320,852", "ended 2 160,284"}));
}

TEST_F(SdlInputTest, EscapeAndBackspaceAreTheBackKey) {
  SdlInput input(Size(320, 568));
  input.handle(key(SDL_KEYDOWN, SDLK_ESCAPE));
  input.handle(key(SDL_KEYDOWN, SDLK_ESCAPE, 1));
  input.handle(key(SDL_KEYUP, SDLK_ESCAPE));
  input.handle(key(SDL_KEYDOWN, SDLK_BACKSPACE));
  input.handle(key(SDL_KEYUP, SDLK_BACKSPACE));
  input.handle(key(SDL_KEYDOWN, SDLK_a));
  EXPECT_EQ(frame(), (Log{"pressed back", "released back", "pressed back", "released back",
                          "pressed other"}));
}

TEST_F(SdlInputTest, HeldArrowsTiltThirtyTimesASecond) {
  SdlInput input(Size(320, 568));
  input.pump(10.0);
  input.handle(key(SDL_KEYDOWN, SDLK_LEFT));
  input.pump(10.05);
  input.handle(key(SDL_KEYDOWN, SDLK_RIGHT));
  input.pump(10.07);
  input.handle(key(SDL_KEYUP, SDLK_LEFT));
  input.pump(10.1 + 1e-6);
  input.handle(key(SDL_KEYUP, SDLK_RIGHT));
  input.pump(10.14);
  // Readings at 10, 10.033, 10.067, 10.1 and 10.133 s; arrows never reach
  // the keyboard listeners.
  EXPECT_EQ(frame(), (Log{"tilt 0", "tilt -1", "tilt 0", "tilt 1", "tilt 0"}));
}

TEST_F(SdlInputTest, MinimisingIsGoingToTheBackgroundAndRestoringComingBack) {
  CountingApp app;
  SdlInput input(Size(320, 568));
  input.handle(window(SDL_WINDOWEVENT_RESTORED));
  input.handle(window(SDL_WINDOWEVENT_MINIMIZED));
  EXPECT_TRUE(input.isInBackground());
  input.handle(window(SDL_WINDOWEVENT_MINIMIZED));
  input.handle(window(SDL_WINDOWEVENT_RESTORED));
  input.handle(window(SDL_WINDOWEVENT_RESTORED));
  EXPECT_EQ(app.calls, (Log{"background", "foreground"}));
  EXPECT_FALSE(input.isInBackground());
}

TEST_F(SdlInputTest, QuitEndsTheLoop) {
  SdlInput input(Size(320, 568));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_FALSE(input.handle(quit));
  EXPECT_TRUE(input.handle(key(SDL_KEYDOWN, SDLK_a)));
}

}  // namespace
}  // namespace engine::sdl
