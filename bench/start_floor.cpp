// The floor of a cold start: the least an SDL program does to show what the
// game's first field frame shows. It opens the same window (640x1136, or the
// offscreen one with --headless) with SDL's software renderer, decodes the
// pictures named on its command line into textures, draws them once and
// says "floor: ready" on standard error, then waits to be ended.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
  bool headless = argc > 1 && std::strcmp(argv[1], "--headless") == 0;
  if (headless) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  // Straight to the window's framebuffer: no GL driver loaded.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window =
      SDL_CreateWindow("Broody", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 1136,
                       SDL_WINDOW_ALLOW_HIGHDPI | (headless ? 0 : SDL_WINDOW_RESIZABLE));
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "floor: %s\n", SDL_GetError());
    return 1;
  }
  std::vector<SDL_Texture*> textures;
  for (int i = headless ? 2 : 1; i < argc; ++i) {
    SDL_Surface* surface = IMG_Load(argv[i]);
    if (!surface) {
      std::fprintf(stderr, "floor: %s\n", IMG_GetError());
      return 1;
    }
    textures.push_back(SDL_CreateTextureFromSurface(renderer, surface));
    SDL_FreeSurface(surface);
  }
  SDL_RenderClear(renderer);
  for (SDL_Texture* t : textures) SDL_RenderCopy(renderer, t, nullptr, nullptr);
  SDL_RenderPresent(renderer);
  std::fprintf(stderr, "floor: ready\n");
  for (;;) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) return 0;
    SDL_Delay(16);
  }
}
