// Converting a decoded file into what the compositor draws, beside its
// floor, in turns in the same run: the field's ground (640 x 810, mostly
// clear) and the visitors' sheet (648 x 604) as SDL_image decodes them, made
// into a Picture, and, as the least any SDL program does with a decoded
// picture, into a texture of SDL's software renderer. Counters
// (microseconds): game_us, floor_us and ratio (game / floor); the
// benchmark's time is the game's.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/sdl/HeadlessDrivers.h"
#include "engine/sdl/Picture.h"

namespace {

using Clock = std::chrono::steady_clock;

double since(Clock::time_point start) {
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

void BM_PictureFromSurface(benchmark::State& state) {
  const char* file = state.range(0) == 0 ? "/assets/ground1.png" : "/assets/chara1.png";
  engine::sdl::HeadlessDrivers::use();
  SDL_Surface* surface = IMG_Load((std::string(BROODY_SOURCE_DIR) + file).c_str());
  SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 64, 64, 0);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  if (!surface || !renderer) {
    state.SkipWithError("no picture or no renderer");
    return;
  }
  double game = 0, floor = 0;
  for (auto _ : state) {
    Clock::time_point start = Clock::now();
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, surface);
    benchmark::DoNotOptimize(t);
    SDL_DestroyTexture(t);
    double f = since(start);
    start = Clock::now();
    engine::sdl::Picture p = engine::sdl::Picture::fromSurface(surface);
    benchmark::DoNotOptimize(p.row(0));
    double g = since(start);
    state.SetIterationTime(g / 1e6);
    game += g;
    floor += f;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["game_us"] = game / n;
  state.counters["floor_us"] = floor / n;
  state.counters["ratio"] = game / floor;
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_FreeSurface(surface);
}
BENCHMARK(BM_PictureFromSurface)
    ->ArgName("sheet")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
