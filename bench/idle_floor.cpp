// The floor of an idle window: the least a program does to keep a window
// showing a frame at 60 frames a second. It opens a window of the size
// given (WIDTH HEIGHT), fills its framebuffer once, says "floor: ready" on
// standard error and then puts the same frame on the screen every 1/60 s,
// as a game that draws nothing new still does, until it is ended.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("Broody", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        std::atoi(argv[1]), std::atoi(argv[2]), 0);
  SDL_Surface* frame = window ? SDL_GetWindowSurface(window) : nullptr;
  if (!frame) {
    std::fprintf(stderr, "floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_FillRect(frame, nullptr, SDL_MapRGB(frame->format, 90, 160, 220));
  SDL_UpdateWindowSurface(window);
  std::fprintf(stderr, "floor: ready\n");
  const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
  double next = static_cast<double>(SDL_GetPerformanceCounter()) / ticks;
  for (;;) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) return 0;
    SDL_UpdateWindowSurface(window);
    next += 1.0 / 60;
    double now = static_cast<double>(SDL_GetPerformanceCounter()) / ticks;
    if (next > now) SDL_Delay(static_cast<Uint32>((next - now) * 1000));
  }
}
