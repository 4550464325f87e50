/*
 * Renders the Director's running scene to a PNG and compares it with a stored one. A suite shares
 * its test images, while each test gets its own window and renderer from openCanvas(), directly or
 * through stage(). expectFrameMatches() needs that renderer, and TearDown() takes it all down
 * again.
 */
#include "GoldenTest.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/Director.h"
#include "engine/sdl/HeadlessDrivers.h"
#include "engine/sdl/TtfTextMetrics.h"

namespace fs = std::filesystem;
using engine::Director;

std::unique_ptr<TestImages> GoldenTest::images_;

namespace {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<Uint32> pixels;  // RGBA
};

bool load(const std::string& path, Picture& out) {
  SDL_Surface* raw = IMG_Load(path.c_str());
  if (!raw) return false;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!s) return false;
  out.width = s->w;
  out.height = s->h;
  out.pixels.resize(static_cast<size_t>(s->w) * s->h);
  // Rows are copied one by one because a surface's pitch may exceed width * 4; the vector holds
  // them without padding.
  for (int y = 0; y < s->h; ++y)
    std::memcpy(&out.pixels[static_cast<size_t>(y) * s->w],
                static_cast<Uint8*>(s->pixels) + y * s->pitch, static_cast<size_t>(s->w) * 4);
  SDL_FreeSurface(s);
  return true;
}

// Only the exact value "1" switches to writing; unset, empty or "0" compares.
bool writing() {
  const char* w = std::getenv("BROODY_GOLDEN_WRITE");
  return w && std::string(w) == "1";
}

}  // namespace

void GoldenTest::SetUpTestSuite() {
  engine::sdl::HeadlessDrivers::use();
  images_ = std::make_unique<TestImages>();
}

void GoldenTest::TearDownTestSuite() {
  images_.reset();
}

void GoldenTest::TearDown() {
  // The Director holds a plain pointer to the renderer, which was built on the window, so they go
  // in the reverse order of their making.
  Director::resetInstance();
  renderer_.reset();
  window_.reset();
}

bool GoldenTest::openCanvas(int width, int height) {
  window_ = engine::sdl::SdlWindow::create("golden", width, height, false);
  if (!window_) return false;
  // Drawing and measuring share one cache, so text is laid out with the same fonts it is drawn
  // with.
  auto fonts = std::make_shared<engine::sdl::FontCache>();
  renderer_ = std::make_unique<engine::sdl::SdlRenderer>(*window_, fonts);
  Director* d = Director::getInstance();
  d->setFrameSize(engine::Size(static_cast<float>(width), static_cast<float>(height)));
  d->setDesignResolutionSize(static_cast<float>(width), static_cast<float>(height));
  d->setTextMetrics(std::make_unique<engine::sdl::TtfTextMetrics>(fonts));
  d->setRenderer(renderer_.get());
  return true;
}

engine::Scene* GoldenTest::stage(int width, int height) {
  if (!openCanvas(width, height)) return nullptr;
  Director* d = Director::getInstance();
  d->getFileUtils().setSearchPaths({images_->dir()});
  d->runWithScene(engine::Scene::create(engine::Director::getInstance()->getResources()));
  return d->getRunningScene();
}

void GoldenTest::expectFrameMatches(const std::string& name) {
  ASSERT_TRUE(renderer_) << "stage() failed: no window";
  // A zero time step draws the state the test left, without passing any time.
  Director::getInstance()->tick(0);
  fs::create_directories(BROODY_GOLDEN_ACTUAL);
  std::string actualPath = std::string(BROODY_GOLDEN_ACTUAL) + "/" + name + ".png";
  std::string expectedPath = std::string(BROODY_GOLDEN_EXPECTED) + "/" + name + ".png";
  ASSERT_TRUE(renderer_->capture(actualPath));
  if (writing()) {
    fs::copy_file(actualPath, expectedPath, fs::copy_options::overwrite_existing);
    std::printf("golden: wrote %s\n", expectedPath.c_str());
    return;
  }
  Picture actual, expected;
  ASSERT_TRUE(load(actualPath, actual));
  ASSERT_TRUE(load(expectedPath, expected))
      << "no expected picture " << expectedPath << " (make golden writes it)";
  ASSERT_EQ(actual.width, expected.width);
  ASSERT_EQ(actual.height, expected.height);
  size_t differing = 0;
  // A pixel counts once however many channels differ, alpha included. The size checks above return
  // on a mismatch, which keeps the index inside both vectors.
  for (size_t i = 0; i < actual.pixels.size(); ++i)
    if (actual.pixels[i] != expected.pixels[i]) ++differing;
  EXPECT_EQ(differing, 0u) << "pixels differ from " << expectedPath << "; this frame is in "
                           << actualPath;
}
