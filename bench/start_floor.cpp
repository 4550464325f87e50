// The floor of a cold start: the least an SDL program does to show what the
// game shows from its launch to the field ready for a tap.
//
// In a window (640x1136) it draws into the window's framebuffer: it decodes
// each picture named on its command line once (the first is the title's
// splash), opens the game's font and renders the field's lines of text at
// their sizes, and composites the field once, each picture and line at its
// own size, as most of the field's are. It shows the title and then, as the
// game fades through black to the field at 60 frames a second, those frames
// at that beat, each the title or the field darkened in one pass: the title
// for eight frames, the field coming out of black in nine; then the field.
//
// With --headless PNG (the offscreen driver) it does what the game's demo
// does before its field runs: it shows the title and writes it to the PNG
// file, as the demo writes its first screenshot, and opens the font to
// measure the field's lines, which the demo lays out but draws no frame of;
// of the pictures it decodes the splash alone.
//
// Then it says "floor: ready, N ms asleep" on standard error (N the time it
// waited for the frames' beat, as the game reports its own) and waits to be
// ended.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr const char* kFont = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr int kWidth = 640;
constexpr int kHeight = 1136;
// Frames of each half of the fade, at 60 a second.
constexpr int kHalfFadeFrames = 9;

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

double seconds() {
  return static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

// Shows frames 60 a second, waiting for each one's beat; counts the wait.
class Beat {
 public:
  void show(SDL_Window* window) {
    SDL_UpdateWindowSurface(window);
    next_ += 1.0 / 60;
    double now = seconds();
    if (next_ > now) {
      SDL_Delay(static_cast<Uint32>((next_ - now) * 1000));
      asleep_ += next_ - now;
    } else {
      next_ = now;
    }
  }
  double asleep() const { return asleep_; }

 private:
  double next_ = seconds();
  double asleep_ = 0;
};

// The window's framebuffer: `from` (of the same size and layout) with every
// channel multiplied by `keep` / 256, one pass over its bytes.
void darkened(const SDL_Surface* from, SDL_Surface* to, unsigned keep) {
  const size_t row = static_cast<size_t>(from->w) * 4;
  for (int y = 0; y < from->h; ++y) {
    const auto* in = static_cast<const uint8_t*>(from->pixels) + y * from->pitch;
    auto* out = static_cast<uint8_t*>(to->pixels) + y * to->pitch;
    for (size_t i = 0; i < row; ++i) out[i] = static_cast<uint8_t>((in[i] * keep) >> 8);
  }
}

}  // namespace

int main(int argc, char** argv) {
  bool headless = argc > 2 && std::strcmp(argv[1], "--headless") == 0;
  const char* titlePng = headless ? argv[2] : nullptr;
  const int firstPicture = headless ? 3 : 1;
  if (argc <= firstPicture) {
    std::fprintf(stderr, "floor: usage: start_floor [--headless PNG] SPLASH PICTURE...\n");
    return 2;
  }
  if (headless) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  // Straight to the window's framebuffer: no GL driver loaded.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
    std::fprintf(stderr, "floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window =
      SDL_CreateWindow("Broody", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
                       SDL_WINDOW_ALLOW_HIGHDPI | (headless ? 0 : SDL_WINDOW_RESIZABLE));
  SDL_Surface* screen = window ? SDL_GetWindowSurface(window) : nullptr;
  TTF_Font* font = TTF_OpenFontIndex(kFont, kLines[0].size, 0);
  if (!screen || !font) {
    std::fprintf(stderr, "floor: %s\n", SDL_GetError());
    return 1;
  }
  const Uint32 format = screen->format->format;
  // Pictures and lines in the framebuffer's layout, as a texture holds them.
  std::vector<SDL_Surface*> images;
  for (int i = firstPicture; i < (headless ? firstPicture + 1 : argc); ++i) {
    SDL_Surface* decoded = IMG_Load(argv[i]);
    if (!decoded) {
      std::fprintf(stderr, "floor: %s\n", IMG_GetError());
      return 1;
    }
    images.push_back(SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0));
    SDL_FreeSurface(decoded);
  }
  for (const Line& line : kLines) {
    TTF_SetFontSize(font, line.size);
    if (headless) {
      int w = 0, h = 0;
      TTF_SizeUTF8(font, line.text, &w, &h);
      continue;
    }
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, line.text, SDL_Color{255, 255, 255, 255});
    if (!surface) {
      std::fprintf(stderr, "floor: %s\n", TTF_GetError());
      return 1;
    }
    images.push_back(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0));
    SDL_FreeSurface(surface);
  }
  // The splash is the title; the field is every other picture and line
  // over black.
  SDL_Surface* title = SDL_ConvertSurfaceFormat(images[0], format, 0);
  SDL_Surface* field = nullptr;
  if (!headless) {
    field = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, format);
    SDL_FillRect(field, nullptr, SDL_MapRGB(field->format, 0, 0, 0));
    for (size_t i = 1; i < images.size(); ++i) {
      SDL_SetSurfaceBlendMode(images[i], SDL_BLENDMODE_BLEND);
      SDL_BlitSurface(images[i], nullptr, field, nullptr);
    }
  }
  SDL_BlitSurface(title, nullptr, screen, nullptr);
  SDL_UpdateWindowSurface(window);
  if (headless && IMG_SavePNG(screen, titlePng) != 0) {
    std::fprintf(stderr, "floor: %s\n", IMG_GetError());
    return 1;
  }
  Beat beat;
  if (!headless) {
    // The black's opacity of each frame, as the game's fade has it.
    for (int i = 1; i < kHalfFadeFrames; ++i) {
      darkened(title, screen, 256 - 256 * i / kHalfFadeFrames);
      beat.show(window);
    }
    for (int i = kHalfFadeFrames; i > 0; --i) {
      darkened(field, screen, 256 - 256 * i / kHalfFadeFrames);
      beat.show(window);
    }
  }
  if (!headless) {
    SDL_BlitSurface(field, nullptr, screen, nullptr);
    SDL_UpdateWindowSurface(window);
  }
  std::fprintf(stderr, "floor: ready, %ld ms asleep\n", std::lround(beat.asleep() * 1000));
  for (;;) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) return 0;
    SDL_Delay(16);
  }
}
