#include "WindowPlayer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <optional>
#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

#include "EngineSetup.h"
#include "FrameClock.h"
#include "PaintLoop.h"
#include "SaveLocation.h"
#include "StartReport.h"
#include "WindowSizeFile.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlWindow.h"

namespace {

// A window's play: the engine, the window's input and the frame clock.
struct Play {
  Play(std::unique_ptr<ScriptApp> app, const Options& options) : setup(std::move(app), options) {}
  EngineSetup setup;
  std::optional<engine::sdl::SdlInput> input;
  std::optional<FrameClock> clock;
  StartReport report;
  WindowPlayer::BeforePaint beforePaint;
  // The window's place and size before it went fullscreen, the size the one
  // kept for next time.
  bool fullscreen = false;
  int windowedX = 0, windowedY = 0, windowedWidth = 0, windowedHeight = 0;
};

#ifndef __EMSCRIPTEN__
// Fullscreen is a borderless window over the whole display, placed by the
// game itself: a window manager keeps it there like any window, and without
// one (a bare X server) it still takes that size, where a request to the
// window manager would go unanswered and the game would draw for a size the
// window never took. A second toggle puts the window back as it was.
void toggleFullscreen(Play& play) {
  SDL_Window* window = play.setup.window().window();
  if (play.fullscreen) {
    play.fullscreen = false;
    SDL_SetWindowBordered(window, SDL_TRUE);
    SDL_SetWindowSize(window, play.windowedWidth, play.windowedHeight);
    SDL_SetWindowPosition(window, play.windowedX, play.windowedY);
    return;
  }
  SDL_Rect display{};
  if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &display) != 0) return;
  play.fullscreen = true;
  SDL_GetWindowSize(window, &play.windowedWidth, &play.windowedHeight);
  SDL_GetWindowPosition(window, &play.windowedX, &play.windowedY);
  SDL_SetWindowBordered(window, SDL_FALSE);
  SDL_SetWindowPosition(window, display.x, display.y);
  SDL_SetWindowSize(window, display.w, display.h);
}
#endif

// Quitting leaves the game as minimising does, whether the window is closed
// or the player chose to quit in the game's exit dialog: its reminders are
// scheduled and its save synced before the store closes.
void leave(Play& play) {
  engine::Application* app = engine::Application::getInstance();
  if (app && !play.input->isInBackground()) app->applicationDidEnterBackground();
}

// Does what an event from the window asks; false when it asks to quit.
bool act(const engine::sdl::SdlInput::Event& event, engine::Director& director, Play& play) {
  using Kind = engine::sdl::SdlInput::Event::Kind;
  engine::Application* app = engine::Application::getInstance();
  switch (event.kind) {
    case Kind::Input:
      director.queueInput(event.input);
      break;
    case Kind::Background:
      if (app) app->applicationDidEnterBackground();
      break;
    case Kind::Foreground:
      if (app) app->applicationWillEnterForeground();
      break;
    case Kind::ToggleFullscreen:
#ifndef __EMSCRIPTEN__
      // In a page the browser's own key makes the page fullscreen and the
      // game's box follows it; the page's window stretched to the display
      // would squeeze the frame into that box.
      toggleFullscreen(play);
#endif
      break;
    case Kind::Quit:
      leave(play);
      return false;
  }
  return true;
}

double seconds() {
#ifdef __EMSCRIPTEN__
  // The page's own clock (performance.now()), the one its paints keep.
  return emscripten_get_now() / 1000;
#else
  static const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
  return static_cast<double>(SDL_GetPerformanceCounter()) / ticks;
#endif
}

// One paint: the window's events, then as many fixed steps of the game as
// the time since the last paint asks for (none, when the display paints
// faster than the game steps). Only the last step is drawn. False once the
// player quit.
bool frame(Play& play) {
  engine::Director* director = engine::Director::getInstance();
  engine::sdl::SdlInput& input = *play.input;
  input.setScreen(director->getLetterbox());
  if (play.beforePaint) play.beforePaint(play.setup.window().window());
  bool running = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    std::optional<engine::sdl::SdlInput::Event> event = input.handle(e);
    if (event) running = act(*event, *director, play) && running;
  }
  double now = seconds();
  for (const engine::InputEvent& reading : input.pump(now)) director->queueInput(reading);
  int steps = play.clock->advance(now);
  engine::Renderer* renderer = director->getRenderer();
  for (int i = 0; i < steps; ++i) {
    bool drawn = i == steps - 1;
    director->setRenderer(renderer, drawn ? engine::Director::Drawing::EveryFrame
                                          : engine::Director::Drawing::ForCapturesOnly);
    director->tick(static_cast<float>(FrameClock::kStep));
  }
  play.report.afterFrame();
  if (running && play.setup.app().quitRequested()) {
    leave(play);
    return false;
  }
  return running;
}

#ifndef __EMSCRIPTEN__
// The loop's window: SDL's events and clock.
class PlayWindow : public PaintLoop::Window {
 public:
  explicit PlayWindow(Play& play) : play_(play) {}
  bool paint() override { return frame(play_); }
  bool hidden() override { return play_.input->isInBackground(); }
  double now() override { return seconds(); }
  void sleep(double s) override {
    SDL_Delay(static_cast<Uint32>(s * 1000));
    play_.report.slept(s);
  }
  // Nothing of the game is due while it is in the background (the director
  // is stopped, so no timer or action runs): the wait ends only with the
  // window's next event. A null event leaves it queued.
  void awaitEvent() override { SDL_WaitEvent(nullptr); }
  void woke(double t) override { play_.clock->resume(t); }

 private:
  Play& play_;
};
#endif

}  // namespace

int WindowPlayer::run(std::unique_ptr<ScriptApp> app, const Options& options,
                      BeforePaint beforePaint) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::cerr << "broody: no display to open a window on (" << SDL_GetError() << "); try --headless"
              << std::endl;
    return 1;
  }
  // The frame keeps its shape; it shrinks to leave room for the desktop's
  // panels and the window's title bar.
  SDL_Rect usable{0, 0, 1280, 720};
  SDL_GetDisplayUsableBounds(0, &usable);
  float scale = std::min({1.0f, 0.92f * static_cast<float>(usable.w) / options.frame.width,
                          0.92f * static_cast<float>(usable.h) / options.frame.height});
  int width = std::max(1, static_cast<int>(std::lround(options.frame.width * scale)));
  int height = std::max(1, static_cast<int>(std::lround(options.frame.height * scale)));
#ifndef __EMSCRIPTEN__
  const std::string sizePath = SaveLocation::windowSizePath();
  // The size the window had when the player last closed it, made to fit a
  // smaller screen than that time's.
  if (std::optional<engine::Size> kept = WindowSizeFile::load(sizePath)) {
    engine::Size fits =
        WindowSizeFile::fitted(*kept, {static_cast<float>(usable.w), static_cast<float>(usable.h)});
    width = static_cast<int>(fits.width);
    height = static_cast<int>(fits.height);
  }
#endif

  auto play = std::make_unique<Play>(std::move(app), options);
  play->beforePaint = std::move(beforePaint);
  std::string error;
  bool started = play->setup.start(width, height, false, error);
  if (!started) {
    // A player who started the game from a menu sees no standard error.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Broody", error.c_str(), nullptr);
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (!started) {
    std::cerr << "broody: " << error << std::endl;
    return 1;
  }

  int w = 0, h = 0;
  SDL_GetWindowSize(play->setup.window().window(), &w, &h);
  play->input.emplace(engine::Size(static_cast<float>(w), static_cast<float>(h)),
                      engine::Director::getInstance()->getLetterbox());
  play->clock.emplace(seconds());
#ifdef __EMSCRIPTEN__
  // The browser calls for a paint at the display's rate. The play lasts as long as
  // the page: this call never returns (its stack is given up), so the play
  // lives on the heap. A hidden page is not painted, so the frame that tells
  // the game it left (or came back) runs as soon as the page is hidden or
  // shown.
  Play* page = play.release();
  emscripten_set_visibilitychange_callback(
      page, EM_FALSE, [](int, const EmscriptenVisibilityChangeEvent*, void* p) {
        frame(*static_cast<Play*>(p));
        return EM_FALSE;
      });
  emscripten_set_main_loop_arg(
      [](void* p) {
        if (!frame(*static_cast<Play*>(p))) emscripten_cancel_main_loop();
      },
      page, 0, true);
  return 0;
#else
  PlayWindow paints(*play);
  PaintLoop::run(paints, engine::Director::getInstance()->getAnimationInterval(),
                 FrameClock::kMaxSteps * FrameClock::kStep);
  SDL_Window* window = play->setup.window().window();
  if (!play->fullscreen) SDL_GetWindowSize(window, &play->windowedWidth, &play->windowedHeight);
  WindowSizeFile::save(sizePath, play->windowedWidth, play->windowedHeight);
  // The quit's sync was the last try: what it could not write is lost with
  // the game, and the player hears of it rather than finding out next time.
  engine::KeyValueStore& store = engine::Director::getInstance()->getStore();
  if (store.cannotSave() && store.unsavedChanges() > 0) {
    std::string lost = "Progress of this session could not be saved to " + store.path() +
                       " and is lost (" + std::to_string(store.unsavedChanges()) + " changes).";
    std::cerr << "broody: " << lost << std::endl;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, "Broody", lost.c_str(), window);
  }
  return 0;
#endif
}
