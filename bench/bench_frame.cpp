// One full 640 x 1136 frame drawn headless by the renderer's compositor, the
// way a busy field screen looks: a full-screen background picture, 15
// animated sprites that change their frame every frame, 30 UI sprites and 20
// labels. Reports the median frame time and how many text lines were
// rasterised per frame once the labels had been drawn (they do not change,
// so the answer should be 0).
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SystemFont.h"
#include "engine/sdl/HeadlessDrivers.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/sdl/TtfTextMetrics.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Asks `px` for each pixel as a 32-bit ARGB value, so the pictures are computed here and need no
// art on disk.
void writePng(const std::string& path, int w, int h, const std::function<Uint32(int, int)>& px) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < h; ++y) {
    // The pitch is a row's length in bytes and may be more than w * 4, so the row is found on a
    // byte pointer before the cast.
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x) row[x] = px(x, y);
  }
  IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
}

// The pictures: an opaque sky-to-meadow background, a sheet of eight 64 x 64
// animation frames with soft edges, and a 120 x 48 button with alpha.
void writeImages(const fs::path& dir) {
  // The channels stay below 256 and never carry into the next one: red ends at 80 + 1135 / 8 =
  // 221, green at 120 + 639 / 8 = 199.
  writePng((dir / "background.png").string(), 640, 1136, [](int x, int y) {
    return 0xFF000000u | (Uint32(80 + y / 8) << 16) | (Uint32(120 + x / 8) << 8) | 200u;
  });
  writePng((dir / "sheet.png").string(), 512, 64, [](int x, int y) {
    // Coordinates from the middle of the pixel's own 64-wide cell: x = 70 lies in frame 1 with fx
    // = 6 - 32 = -26.
    int fx = x % 64 - 32, fy = y - 32, frame = x / 64;
    int d = fx * fx + fy * fy;
    if (d > 30 * 30) return 0u;
    // The ring between radius 26 and 30 is half covered, which gives the compositor edges to
    // blend.
    Uint32 a = d > 26 * 26 ? 128u : 255u;
    return (a << 24) | (Uint32(frame * 30) << 16) | (200u << 8) | 90u;
  });
  writePng((dir / "button.png").string(), 120, 48, [](int x, int y) {
    bool edge = x < 3 || y < 3 || x > 116 || y > 44;
    return edge ? 0xFF402010u : 0xC0F0D080u;
  });
}

void BM_FullFrame(benchmark::State& state) {
  // Must come before the window is created, since SDL settles on its video driver when video
  // starts.
  sdl::HeadlessDrivers::use();
  fs::path dir = fs::temp_directory_path() / ("broody-bench-frame-" + std::to_string(getpid()));
  fs::create_directories(dir);
  writeImages(dir);
  auto window = sdl::SdlWindow::create("bench", 640, 1136, false);
  if (!window) {
    state.SkipWithError("no offscreen window");
    return;
  }
  // One font cache serves both the renderer and the text metrics, so labels are measured with the
  // fonts they are drawn with.
  auto fonts = std::make_shared<sdl::FontCache>();
  auto renderer = std::make_unique<sdl::SdlRenderer>(*window, fonts);
  Director* d = Director::getInstance();
  d->setFrameSize(Size(640, 1136));
  d->setDesignResolutionSize(640, 1136);
  d->setTextMetrics(std::make_unique<sdl::TtfTextMetrics>(fonts));
  d->getFileUtils().setSearchPaths({dir.string()});
  // The director is handed a plain pointer; the renderer stays owned by this function and has to
  // outlive the director's use of it.
  d->setRenderer(renderer.get());
  d->runWithScene(Scene::create(engine::Director::getInstance()->getResources()));
  Scene* scene = d->getRunningScene();

  Sprite* background = scene->addChild(
      Sprite::create(engine::Director::getInstance()->getResources(), "background.png"));
  background->setPosition(320, 568);
  std::string sheet = d->getImageSizeCache().addImage("sheet.png");
  std::vector<std::shared_ptr<const SpriteFrame>> frames;
  for (int i = 0; i < 8; ++i) {
    auto f = std::make_shared<SpriteFrame>();
    f->texturePath = sheet;
    f->rect = Rect(static_cast<float>(i * 64), 0, 64, 64);
    f->originalSize = Size(64, 64);
    f->name = "monster_" + std::to_string(i);
    frames.push_back(f);
  }
  std::vector<Sprite*> animated;
  for (int i = 0; i < 15; ++i) {
    Sprite* s = scene->addChild(Sprite::createWithSpriteFrame(frames[i % 8]));
    // Five columns and three rows by integer division: i = 7 gives column 2, row 1, so (320, 450).
    s->setPosition(80.0f + (i % 5) * 120, 300.0f + (i / 5) * 150);
    s->setScale(1.5f);
    s->setFlippedX(i % 2 == 1);
    animated.push_back(s);
  }
  for (int i = 0; i < 30; ++i) {
    Sprite* s = scene->addChild(
        Sprite::create(engine::Director::getInstance()->getResources(), "button.png"));
    s->setPosition(70.0f + (i % 5) * 125, 800.0f + (i / 5) * 55);
  }
  const char* texts[] = {"Coins 12,345,678", "モンスター図鑑", "Perfume Lv.3", "ひよこが生まれた！",
                         "Settings"};
  for (int i = 0; i < 20; ++i) {
    // Five texts and three sizes (24, 26, 28) make 15 different lines; labels 15 to 19 repeat the
    // first five.
    Label* l = scene->addChild(
        Label::createWithSystemFont(engine::Director::getInstance()->getResources(), texts[i % 5],
                                    engine::kSystemFont, 24 + i % 3 * 2));
    l->setPosition(120.0f + (i % 4) * 140, 40.0f + (i / 4) * 48);
  }

  // This untimed frame draws the labels once, so the count read after it leaves out their first
  // rasterising.
  d->tick(1.0f / 60);
  uint64_t rasterisedBefore = renderer->textLines().rasterisations();
  std::vector<double> times;
  int step = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    ++step;
    // Sprite i shows frame (i + step) % 8: at step 1 sprite 7 wraps round to frame 0. As step
    // grows by one, no sprite keeps its picture from one frame to the next.
    for (size_t i = 0; i < animated.size(); ++i)
      animated[i]->setSpriteFrame(frames[(i + static_cast<size_t>(step)) % frames.size()]);
    d->tick(1.0f / 60);
    times.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
  }
  std::sort(times.begin(), times.end());
  // With an even number of samples this takes the upper of the two middle ones.
  state.counters["median_ms"] = times.empty() ? 0 : times[times.size() / 2];
  state.counters["rasterised_lines_per_frame"] =
      static_cast<double>(renderer->textLines().rasterisations() - rasterisedBefore) /
      static_cast<double>(std::max<int64_t>(1, state.iterations()));

  // The order matters: the director goes first because it holds the renderer's pointer, then the
  // renderer, which was built on the window, then the window.
  Director::resetInstance();
  renderer.reset();
  window.reset();
  fs::remove_all(dir);
}
BENCHMARK(BM_FullFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
