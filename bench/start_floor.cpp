// The floor of a cold start: the least an SDL program does to show what the
// game's first field frame shows. It opens the same window (640x1136, or the
// offscreen one with --headless) with SDL's software renderer, decodes each
// picture named on its command line once into a texture, opens the game's
// font and renders the field's lines of text at their sizes, draws each
// picture and line once at its own size (as most of the field's are), and
// says "floor: ready" on standard error, then waits to be ended.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr const char* kFont = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

// The field's lines of a returning player's first frame, at their pixel sizes.
struct Line {
  const char* text;
  int size;
};
constexpr Line kLines[] = {
    {"Perfume", 22},
    {"Develop", 22},
    {"Book", 22},
    {"Coins", 22},
    {"Settings", 22},
    {"22", 24},
    {"0", 36},
    {"Series", 18},
    {"Share", 18},
    {"Time 22:13 Night", 26},
    {"Watch a video", 26},
    {"and call every", 26},
    {"monster now!", 26},
};

// Draws the texture once at its own size.
void draw(SDL_Renderer* renderer, SDL_Texture* texture) {
  SDL_Rect at{0, 0, 0, 0};
  SDL_QueryTexture(texture, nullptr, nullptr, &at.w, &at.h);
  SDL_RenderCopy(renderer, texture, nullptr, &at);
}

}  // namespace

int main(int argc, char** argv) {
  bool headless = argc > 1 && std::strcmp(argv[1], "--headless") == 0;
  if (headless) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  // Straight to the window's framebuffer: no GL driver loaded.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
    std::fprintf(stderr, "floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window =
      SDL_CreateWindow("Broody", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 1136,
                       SDL_WINDOW_ALLOW_HIGHDPI | (headless ? 0 : SDL_WINDOW_RESIZABLE));
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE) : nullptr;
  TTF_Font* font = TTF_OpenFontIndex(kFont, kLines[0].size, 0);
  if (!renderer || !font) {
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
  for (const Line& line : kLines) {
    TTF_SetFontSize(font, line.size);
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, line.text, SDL_Color{255, 255, 255, 255});
    if (!surface) {
      std::fprintf(stderr, "floor: %s\n", TTF_GetError());
      return 1;
    }
    textures.push_back(SDL_CreateTextureFromSurface(renderer, surface));
    SDL_FreeSurface(surface);
  }
  SDL_RenderClear(renderer);
  for (SDL_Texture* t : textures) draw(renderer, t);
  SDL_RenderPresent(renderer);
  std::fprintf(stderr, "floor: ready\n");
  for (;;) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) return 0;
    SDL_Delay(16);
  }
}
