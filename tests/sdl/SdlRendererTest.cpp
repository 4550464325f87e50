#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/sdl/HeadlessDrivers.h"
#include "engine/sdl/PictureDensity.h"
#include "engine/sdl/PictureLoader.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/sdl/TtfTextMetrics.h"

namespace engine::sdl {
namespace {

namespace fs = std::filesystem;

class SdlRendererTest : public testing::Test {
 protected:
  void SetUp() override {
    HeadlessDrivers::use();
    dir_ = fs::temp_directory_path() / ("broody-renderer-" + std::to_string(getpid()));
    fs::create_directories(dir_);
    Director::getInstance()->getFileUtils().setSearchPaths({dir_.string()});
    Director::getInstance()->setTextMetrics(std::make_unique<TtfTextMetrics>(fonts_));
  }
  void TearDown() override {
    Director::resetInstance();
    renderer_.reset();
    window_.reset();
    fs::remove_all(dir_);
  }

  // A window of windowW x windowH showing a frame of frameW x frameH with a
  // design canvas of designW x designH, and a running empty scene.
  Scene* open(int windowW, int windowH, Size frame, Size design) {
    window_ = SdlWindow::create("renderer test", windowW, windowH, false);
    if (!window_) return nullptr;
    renderer_ = std::make_unique<SdlRenderer>(*window_, fonts_);
    Director* d = Director::getInstance();
    d->setFrameSize(frame);
    d->setDesignResolutionSize(design.width, design.height);
    d->setRenderer(renderer_.get());
    d->runWithScene(Scene::create(engine::Director::getInstance()->getResources()));
    return d->getRunningScene();
  }

  std::string writeImage(const std::string& name, Uint32 argb, int w = 8, int h = 8) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, argb);
    std::string path = (dir_ / name).string();
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return path;
  }

  // The colour of one window pixel after the last present, as 0xRRGGBB.
  Uint32 windowPixel(int x, int y) {
    SDL_Surface* shown = SDL_GetWindowSurface(window_->window());
    Uint8 red = 0, green = 0, blue = 0;
    SDL_GetRGB(static_cast<const Uint32*>(shown->pixels)[y * shown->pitch / 4 + x], shown->format,
               &red, &green, &blue);
    return Uint32(red) << 16 | Uint32(green) << 8 | blue;
  }

  fs::path dir_;
  std::shared_ptr<FontCache> fonts_ = std::make_shared<FontCache>();
  std::unique_ptr<SdlWindow> window_;
  std::unique_ptr<SdlRenderer> renderer_;
};

TEST_F(SdlRendererTest, AnUnchangedLabelIsRasterisedOnceAndAnIdleLineIsFreed) {
  Scene* scene = open(64, 64, Size(64, 64), Size(64, 64));
  ASSERT_TRUE(scene);
  Label* label =
      scene->addChild(Label::createWithSystemFont(engine::Director::getInstance()->getResources(),
                                                  "one\ntwo", "/system/fonts/DroidSans.ttf", 12));
  label->setPosition(32, 32);
  Director* d = Director::getInstance();
  for (int i = 0; i < 10; ++i) d->tick(1.0f / 60);
  EXPECT_EQ(renderer_->textLines().rasterisations(), 2u);

  // Moving, tinting or fading the label draws the same lines again.
  label->setPosition(20, 20);
  label->setColor({255, 0, 0});
  label->setOpacity(100);
  d->tick(1.0f / 60);
  EXPECT_EQ(renderer_->textLines().rasterisations(), 2u);

  label->setString("one\nthree");
  d->tick(1.0f / 60);
  EXPECT_EQ(renderer_->textLines().rasterisations(), 3u);
  EXPECT_EQ(renderer_->textLines().size(), 3u);
  for (uint64_t i = 0; i < TextLineCache::kIdleFrames + 1; ++i) d->tick(1.0f / 60);
  EXPECT_EQ(renderer_->textLines().size(), 2u) << "\"two\" has not been drawn for long";
}

TEST_F(SdlRendererTest, ARasterisedLineIsAsWideAsTheMetricsSay) {
  Scene* scene = open(200, 40, Size(200, 40), Size(200, 40));
  ASSERT_TRUE(scene);
  TtfTextMetrics metrics;
  const std::string text = "Broody モンスター";
  // White text on black: the lit columns span the measured width (glyph
  // side bearings leave at most a pixel or two unlit at each end).
  Label* label = scene->addChild(
      Label::createWithSystemFont(engine::Director::getInstance()->getResources(), text, "", 20));
  label->setAnchorPoint({0, 0});
  label->setPosition(10, 5);
  Director::getInstance()->tick(0);
  std::string shot = (dir_ / "line.png").string();
  ASSERT_TRUE(renderer_->capture(shot));
  SDL_Surface* raw = IMG_Load(shot.c_str());
  ASSERT_TRUE(raw);
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  int first = -1, last = -1;
  for (int x = 0; x < s->w; ++x)
    for (int y = 0; y < s->h; ++y) {
      Uint32 p = static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x];
      if ((p & 0xFF) > 64) {
        if (first < 0) first = x;
        last = x;
      }
    }
  SDL_FreeSurface(s);
  float width = metrics.lineWidth("", 20, text);
  EXPECT_NEAR(first, 10, 2);
  EXPECT_NEAR(last + 1, 10 + width, 3);
}

TEST_F(SdlRendererTest, ADroppedImageIsReadAgainOnItsNextDraw) {
  Scene* scene = open(16, 16, Size(16, 16), Size(16, 16));
  ASSERT_TRUE(scene);
  writeImage("red.png", 0xFFFF0000);
  scene->addChild(Sprite::create(engine::Director::getInstance()->getResources(), "red.png"))
      ->setPosition(4, 8);
  // A flipped sprite samples the same pixels in reverse: the new file shows there too.
  Sprite* flipped =
      scene->addChild(Sprite::create(engine::Director::getInstance()->getResources(), "red.png"));
  flipped->setPosition(12, 8);
  flipped->setFlippedX(true);
  Director* d = Director::getInstance();
  d->tick(0);
  d->tick(0);
  EXPECT_EQ(renderer_->imageLoads(), 1u);
  EXPECT_EQ(windowPixel(12, 8), 0xFF0000u);
  // The file changes under the same path, as a new screenshot does.
  writeImage("red.png", 0xFF0000FF);
  d->getImageSizeCache().dropImage("red.png");
  d->tick(0);
  EXPECT_EQ(renderer_->imageLoads(), 2u);
  EXPECT_EQ(windowPixel(4, 8), 0x0000FFu);
  EXPECT_EQ(windowPixel(12, 8), 0x0000FFu);
}

// The first scene's pictures are asked for before any frame was drawn, for
// the screen of the first frame: they decode beside the game while it opens
// that frame, at the pixels it draws them at (one window pixel a canvas unit,
// and two in a window twice the frame's size), and are not made again for it.
TEST_F(SdlRendererTest, TheFirstScenesPicturesArePreparedBeforeAnyFrameAtItsScale) {
  for (int window : {16, 32}) {
    SCOPED_TRACE(window);
    ASSERT_TRUE(open(window, window, Size(16, 16), Size(16, 16)));
    writeImage("red.png", 0xFFFF0000);
    Director* d = Director::getInstance();
    auto scene = Scene::create(d->getResources());
    scene->addChild(Sprite::create(d->getResources(), "red.png"))->setPosition(4, 8);
    d->runWithScene(std::move(scene));
    EXPECT_EQ(renderer_->picturesPrepared(), 1u);
    // Beginning the first frame keeps the decoding: it is for that scale.
    renderer_->beginFrame(d->getLetterbox());
    EXPECT_EQ(renderer_->picturesPrepared(), 1u);
    renderer_->endFrame();
    d->tick(0);
    EXPECT_EQ(renderer_->picturesPrepared(), 0u);
    EXPECT_EQ(renderer_->imageLoads(), 1u);
    int scale = window / 16;
    EXPECT_EQ(windowPixel(1 * scale, 5 * scale), 0xFF0000u);
    EXPECT_EQ(windowPixel(7 * scale, 11 * scale), 0xFF0000u);
    EXPECT_EQ(windowPixel(8 * scale, 12 * scale), 0x000000u);
    Director::resetInstance();
    renderer_.reset();
    window_.reset();
    Director::getInstance()->getFileUtils().setSearchPaths({dir_.string()});
    Director::getInstance()->setTextMetrics(std::make_unique<TtfTextMetrics>(fonts_));
  }
}

// A picture asked for ahead decodes beside the game and draws as one read
// at its first draw; dropped before that draw, it is read again from the
// file as it is then, and a file that cannot be drawn is reported as ever.
TEST_F(SdlRendererTest, APreparedPictureDrawsAsAnyOtherAndADropForgetsIt) {
  Scene* scene = open(16, 16, Size(16, 16), Size(16, 16));
  ASSERT_TRUE(scene);
  std::string red = writeImage("red.png", 0xFFFF0000);
  std::string blue = writeImage("blue.png", 0xFF0000FF);
  std::string gone = (dir_ / "gone.png").string();
  Director* d = Director::getInstance();
  for (const std::string& path : {red, red, blue, gone})
    renderer_->prepareImage(path, d->getLetterbox());
  std::vector<std::string> logs;
  setLogSink([&](const std::string& line) { logs.push_back(line); });
  scene->addChild(Sprite::create(engine::Director::getInstance()->getResources(), "red.png"))
      ->setPosition(4, 8);
  d->tick(0);
  EXPECT_EQ(renderer_->imageLoads(), 1u);
  EXPECT_EQ(windowPixel(4, 8), 0xFF0000u);

  writeImage("blue.png", 0xFF00FF00);
  renderer_->dropImage(blue);
  scene->addChild(Sprite::create(engine::Director::getInstance()->getResources(), "blue.png"))
      ->setPosition(12, 8);
  d->tick(0);
  EXPECT_EQ(windowPixel(12, 8), 0x00FF00u);

  renderer_->beginFrame(d->getLetterbox());
  renderer_->drawImage(gone, {Vec2(0, 0), Vec2(1, 0), Vec2(0, 1), Vec2(1, 1)},
                       {Vec2(0, 8), Vec2(8, 8), Vec2(0, 0), Vec2(8, 0)}, {255, 255, 255, 255});
  renderer_->endFrame();
  setLogSink(nullptr);
  EXPECT_EQ(renderer_->imageLoads(), 3u);
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_NE(logs[0].find(gone), std::string::npos) << logs[0];
}

// Many pictures asked for together and taken in the other order, so that
// some are decoded by the loader's thread and the rest, not reached yet, at
// once: every one comes out whole and as its file holds it, and none is
// left behind.
TEST_F(SdlRendererTest, PicturesPreparedTogetherComeOutAsTheirFilesHoldThem) {
  PictureLoader loader;
  constexpr int kPictures = 12;
  std::vector<std::string> paths;
  for (int i = 0; i < kPictures; ++i) {
    paths.push_back(
        writeImage("p" + std::to_string(i) + ".png", 0xFF000000u | Uint32(i * 20), 30 + i, 7));
    loader.prepare(paths.back());
  }
  loader.prepare(paths.front());
  EXPECT_EQ(loader.pending(), size_t{kPictures});
  for (int i = kPictures - 1; i >= 0; --i) {
    PictureLoader::Loaded loaded = loader.take(paths[static_cast<size_t>(i)]);
    EXPECT_TRUE(loaded.problem.empty()) << loaded.problem;
    ASSERT_EQ(loaded.picture.width(), 30 + i);
    ASSERT_EQ(loaded.picture.height(), 7);
    EXPECT_EQ(loaded.picture.row(6)[29 + i], 0xFF000000u | Uint32(i * 20));
  }
  EXPECT_EQ(loader.pending(), 0u);
}

// A file changed after its decoding was forgotten is read as it is now; a
// file that cannot be drawn says why, asked ahead or not.
TEST_F(SdlRendererTest, AForgottenDecodingIsReadAgainAndAProblemIsReported) {
  PictureLoader loader;
  std::string path = writeImage("shot.png", 0xFFFF0000, 4, 4);
  loader.prepare(path);
  writeImage("shot.png", 0xFF00FF00, 4, 4);
  loader.forget(path);
  EXPECT_EQ(loader.pending(), 0u);
  EXPECT_EQ(loader.take(path).picture.row(0)[0], 0xFF00FF00u);

  std::string missing = (dir_ / "missing.png").string();
  loader.prepare(missing);
  PictureLoader::Loaded ahead = loader.take(missing);
  PictureLoader::Loaded now = loader.take(missing);
  EXPECT_TRUE(ahead.picture.empty());
  EXPECT_FALSE(ahead.problem.empty());
  EXPECT_NE(ahead.problem.find(missing), std::string::npos) << ahead.problem;
  EXPECT_EQ(now.problem, ahead.problem);
}

// Files cut short after their header decode ahead on the loader's thread and
// fail there: each says why, and the thread's own error text is given back
// when it ends (the leak check at exit finds nothing).
TEST_F(SdlRendererTest, PicturesCutShortAreReportedFromTheLoadersThread) {
  constexpr int kPictures = 12;
  std::vector<std::string> paths;
  for (int i = 0; i < kPictures; ++i) {
    paths.push_back(writeImage("cut" + std::to_string(i) + ".png", 0xFF102030, 64, 64));
    fs::resize_file(paths.back(), fs::file_size(paths.back()) / 2);
  }
  PictureLoader loader;
  for (const std::string& path : paths) loader.prepare(path);
  for (int i = kPictures - 1; i >= 0; --i) {
    PictureLoader::Loaded loaded = loader.take(paths[static_cast<size_t>(i)]);
    EXPECT_TRUE(loaded.picture.empty());
    EXPECT_NE(loaded.problem.find(paths[static_cast<size_t>(i)]), std::string::npos)
        << loaded.problem;
  }
}

// A picture whose top rows are see-through and the rest opaque (a ground
// under its skyline) is drawn in bands, copied where opaque: every row lands
// where it belongs, at any whole-pixel place and flipped or not.
TEST_F(SdlRendererTest, APictureWithOpaqueRowsShowsEachRowInItsPlace) {
  Scene* scene = open(40, 80, Size(40, 80), Size(40, 80));
  ASSERT_TRUE(scene);
  // 8 x 48: rows 0..7 clear, then opaque rows whose red counts the row.
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 8, 48, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < 48; ++y) {
    SDL_Rect row{0, y, 8, 1};
    SDL_FillRect(picture, &row, y < 8 ? 0x00FFFFFFu : 0xFF000000u | Uint32(y * 5) << 16 | 0x40);
  }
  IMG_SavePNG(picture, (dir_ / "ground.png").string().c_str());
  SDL_FreeSurface(picture);
  scene->addChild(LayerColor::create({0, 255, 0, 255}, 40, 80));
  for (bool flip : {false, true}) {
    Sprite* s = scene->addChild(
        Sprite::create(engine::Director::getInstance()->getResources(), "ground.png"));
    s->setAnchorPoint({0, 0});
    s->setPosition(flip ? 20 : 3, 7);
    s->setFlippedX(flip);
  }
  Director::getInstance()->tick(0);
  for (int x : {3, 10, 20, 27}) {
    // The picture's top edge is at canvas y 7 + 48, window row 80 - 55.
    for (int y = 0; y < 48; ++y) {
      Uint32 expected = y < 8 ? 0x00FF00u : Uint32(y * 5) << 16 | 0x40;
      EXPECT_EQ(windowPixel(x, 25 + y), expected) << "column " << x << ", picture row " << y;
    }
    EXPECT_EQ(windowPixel(x, 74), 0x00FF00u) << "below the picture";
  }
}

// The clear before a frame is left out only under an opaque picture that
// covers the canvas; the next frame without it is cleared again.
TEST_F(SdlRendererTest, TheCanvasIsClearedUnlessAnOpaquePictureCoversIt) {
  Scene* scene = open(16, 16, Size(16, 16), Size(16, 16));
  ASSERT_TRUE(scene);
  writeImage("red.png", 0xFFFF0000, 16, 16);
  Sprite* cover =
      scene->addChild(Sprite::create(engine::Director::getInstance()->getResources(), "red.png"));
  cover->setPosition(8, 8);
  Director* d = Director::getInstance();
  d->tick(0);
  EXPECT_EQ(windowPixel(0, 0), 0xFF0000u);
  EXPECT_EQ(windowPixel(15, 15), 0xFF0000u);
  cover->setPosition(12, 8);
  d->tick(0);
  EXPECT_EQ(windowPixel(2, 8), 0x000000u) << "left of the moved picture";
  EXPECT_EQ(windowPixel(6, 8), 0xFF0000u);
  cover->setVisible(false);
  d->tick(0);
  EXPECT_EQ(windowPixel(8, 8), 0x000000u);
}

TEST_F(SdlRendererTest, TheCanvasIsLetterboxedIntoTheWindowAndCapturedAtTheWindowsPixels) {
  // A square design on a frame twice as wide, shown in a window half the
  // frame's size: bars of 25 pixels left and right.
  Scene* scene = open(100, 50, Size(200, 100), Size(60, 60));
  ASSERT_TRUE(scene);
  scene->addChild(LayerColor::create({255, 255, 255, 255}, 60, 60));
  scene->addChild(LayerColor::create({255, 0, 0, 255}, 60, 10));  // the canvas bottom
  Director::getInstance()->tick(0);
  EXPECT_EQ(windowPixel(10, 25), 0x000000u);
  EXPECT_EQ(windowPixel(90, 25), 0x000000u);
  EXPECT_EQ(windowPixel(30, 10), 0xFFFFFFu);
  EXPECT_EQ(windowPixel(70, 10), 0xFFFFFFu);
  EXPECT_EQ(windowPixel(50, 48), 0xFF0000u);

  std::string shot = (dir_ / "shot.png").string();
  ASSERT_TRUE(renderer_->capture(shot));
  // The design canvas as the window shows it: 50 of its pixels a side.
  SDL_Surface* s = IMG_Load(shot.c_str());
  ASSERT_TRUE(s);
  EXPECT_EQ(s->w, 50);
  EXPECT_EQ(s->h, 50);
  SDL_FreeSurface(s);
}

// The scene is clipped to the canvas, so the bands stay black whatever it
// draws past its edges; the notification node may draw over the bands (the
// host's banners), and the capture is still the canvas alone.
TEST_F(SdlRendererTest, OnlyTheNotificationNodeDrawsOverTheLetterboxBands) {
  // A 60 x 60 design on a 60 x 100 frame: bands of 20 pixels above and below.
  Scene* scene = open(60, 100, Size(60, 100), Size(60, 60));
  ASSERT_TRUE(scene);
  LayerColor* spill = scene->addChild(LayerColor::create({255, 255, 255, 255}, 60, 100));
  spill->setPosition(0, -20);  // the whole frame, were it not clipped
  auto banner = Node::create();
  LayerColor* strip = banner->addChild(LayerColor::create({0, 0, 255, 255}, 60, 30));
  strip->setPosition(0, -20);  // from the frame's bottom edge into the canvas
  Director* d = Director::getInstance();
  d->setNotificationNode(std::move(banner));
  d->tick(0);
  EXPECT_EQ(windowPixel(30, 5), 0x000000u) << "the upper band";
  EXPECT_EQ(windowPixel(30, 50), 0xFFFFFFu) << "the canvas";
  EXPECT_EQ(windowPixel(30, 99), 0x0000FFu) << "the banner in the lower band";
  EXPECT_EQ(windowPixel(30, 75), 0x0000FFu) << "the banner's top inside the canvas";
  EXPECT_EQ(windowPixel(30, 69), 0xFFFFFFu) << "above the banner";

  std::string shot = (dir_ / "shot.png").string();
  ASSERT_TRUE(renderer_->capture(shot));
  SDL_Surface* loaded = IMG_Load(shot.c_str());
  ASSERT_TRUE(loaded);
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
  SDL_FreeSurface(loaded);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->w, 60);
  EXPECT_EQ(s->h, 60);
  auto pixel = [&](int x, int y) {
    return static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x] & 0xFFFFFF;
  };
  EXPECT_EQ(pixel(30, 0), 0xFFFFFFu);
  EXPECT_EQ(pixel(30, 59), 0x0000FFu);
  SDL_FreeSurface(s);
}

TEST_F(SdlRendererTest, CaptureFailsWithoutAFrameOrAWritablePath) {
  ASSERT_TRUE(open(16, 16, Size(16, 16), Size(16, 16)));
  EXPECT_FALSE(renderer_->capture((dir_ / "early.png").string()));
  Director::getInstance()->tick(0);
  EXPECT_FALSE(renderer_->capture((dir_ / "no/such/dir/shot.png").string()));
  EXPECT_FALSE(renderer_->capture(dir_.string()));
  // A device at the path is neither written to nor replaced.
  if (fs::exists("/dev/null")) {
    EXPECT_FALSE(renderer_->capture("/dev/null"));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
  }
  EXPECT_TRUE(renderer_->capture((dir_ / "shot.png").string()));

  // A link at the path is replaced by the picture; the file it pointed at
  // keeps its bytes.
  std::ofstream(dir_ / "precious.txt") << "keep me";
  fs::create_symlink(dir_ / "precious.txt", dir_ / "linked.png");
  EXPECT_TRUE(renderer_->capture((dir_ / "linked.png").string()));
  std::ifstream kept(dir_ / "precious.txt");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "keep me");
  EXPECT_FALSE(fs::is_symlink(dir_ / "linked.png"));
  EXPECT_GT(fs::file_size(dir_ / "linked.png"), 0u);
}

TEST_F(SdlRendererTest, TheDirectorsCaptureIsTheFrameOfTheMomentAtTheDevicesPixels) {
  // A tall phone whose design was widened to the screen's shape for the
  // picture: the 1252-high page sits in the middle of 1422, black above and
  // below, and the picture is the widened canvas at the phone's 1080 pixels.
  Scene* scene = open(1080, 2400, Size(1080, 2400), Size(640, 1252));
  ASSERT_TRUE(scene);
  Node* page = scene->addChild(LayerColor::create({255, 255, 255, 255}, 640, 1252));
  Director* d = Director::getInstance();
  d->tick(0);
  float tall = 2400.0f / 1080 * 640;
  d->setDesignResolutionSize(640, tall);
  page->setPositionY((tall - 1252) / 2);
  std::string shot = (dir_ / "tall.png").string();
  std::vector<std::string> reported;
  d->captureScreen(shot, [&](bool ok, const std::string& path) {
    reported.push_back((ok ? "written " : "failed ") + path);
  });
  d->tick(0);
  EXPECT_TRUE(reported.empty()) << "reports on a later frame";
  d->tick(0);
  EXPECT_EQ(reported, std::vector<std::string>{"written " + shot});

  SDL_Surface* raw = IMG_Load(shot.c_str());
  ASSERT_TRUE(raw);
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  EXPECT_EQ(s->w, 1080);
  EXPECT_EQ(s->h, 2400);
  // Design row y at device row y * 1080 / 640.
  auto at = [s](int x, int y) {
    int row = y * 1080 / 640;
    return static_cast<Uint32*>(s->pixels)[row * s->pitch / 4 + x * 1080 / 640] & 0xFFFFFFu;
  };
  EXPECT_EQ(at(320, 80), 0x000000u);
  EXPECT_EQ(at(320, 90), 0xFFFFFFu);
  EXPECT_EQ(at(320, 1330), 0xFFFFFFu);
  EXPECT_EQ(at(320, 1341), 0x000000u);
  SDL_FreeSurface(s);

  // Nowhere to write: the callback says so.
  d->captureScreen((dir_ / "no/such/dir/shot.png").string(),
                   [&](bool ok, const std::string&) { reported.push_back(ok ? "yes" : "no"); });
  d->tick(0);
  d->tick(0);
  EXPECT_EQ(reported.back(), "no");
}

// A frame twice the design's width draws at its own pixels from the 2x art
// (resampled to nothing: it is exactly the frame's scale); without 2x art
// the 1x picture is stretched smoothly; a stretched sprite is smooth too.
TEST_F(SdlRendererTest, AFrameOfTwiceTheDesignsWidthDrawsFromTheArtOfItsDensity) {
  Scene* scene = open(40, 40, Size(40, 40), Size(20, 20));
  ASSERT_TRUE(scene);
  writeImage("dense.png", 0xFFFF0000u, 4, 4);
  fs::create_directories(dir_ / "2x");
  writeImage("2x/dense.png", 0xFF00FF00u, 8, 8);
  writeImage("plain.png", 0xFF0000FFu, 4, 4);
  // A picture half red, half white: stretched, its middle mixes the two.
  SDL_Surface* half = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_ARGB8888);
  static_cast<Uint32*>(half->pixels)[0] = 0xFFFF0000u;
  static_cast<Uint32*>(half->pixels)[1] = 0xFFFFFFFFu;
  IMG_SavePNG(half, (dir_ / "half.png").string().c_str());
  SDL_FreeSurface(half);
  auto put = [&](const char* name, float x, float y, float scale) {
    auto sprite = Sprite::create(engine::Director::getInstance()->getResources(), name);
    ASSERT_TRUE(sprite);
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(x, y);
    sprite->setScale(scale);
    scene->addChild(std::move(sprite));
  };
  put("dense.png", 0, 0, 1);
  put("plain.png", 10, 0, 1);
  put("half.png", 0, 10, 5);
  Director::getInstance()->tick(0);
  EXPECT_EQ(renderer_->pixelScale(), 2.0f);
  // Every pixel of the 8 x 8 device square is the 2x art's.
  for (int y = 32; y < 40; ++y)
    for (int x = 0; x < 8; ++x) ASSERT_EQ(windowPixel(x, y), 0x00FF00u) << x << "," << y;
  EXPECT_EQ(windowPixel(24, 36), 0x0000FFu);
  // The stretched pair: red at its left end, white at its right, a mix of
  // the two between them.
  EXPECT_EQ(windowPixel(1, 15), 0xFF0000u);
  EXPECT_EQ(windowPixel(18, 15), 0xFFFFFFu);
  Uint32 middle = windowPixel(10, 15);
  EXPECT_EQ(middle >> 16, 0xFFu);
  EXPECT_GT(middle & 0xFFu, 0x40u);
  EXPECT_LT(middle & 0xFFu, 0xC0u);

  std::string shot = (dir_ / "shot.png").string();
  ASSERT_TRUE(renderer_->capture(shot));
  SDL_Surface* s = IMG_Load(shot.c_str());
  ASSERT_TRUE(s);
  EXPECT_EQ(s->w, 40);
  SDL_FreeSurface(s);
}

TEST(PictureDensity, TheFramesScaleChoosesTheArtAndItsFolder) {
  struct Case {
    float scale;
    int density;
  };
  for (Case c : {Case{0.5f, 1}, Case{1, 1}, Case{1.17f, 1}, Case{1.6875f, 2}, Case{2, 2},
                 Case{2.25f, 2}, Case{2.5f, 3}, Case{3, 3}, Case{4.5f, 3}})
    EXPECT_EQ(PictureDensity::forScale(c.scale), c.density) << c.scale;
  EXPECT_EQ(PictureDensity::path("/a/assets/chara1.png", 1), "/a/assets/chara1.png");
  EXPECT_EQ(PictureDensity::path("/a/assets/chara1.png", 3), "/a/assets/3x/chara1.png");
}

TEST_F(SdlRendererTest, AFileGrownTooLargeToDecodeIsRefusedWithOneLogLine) {
  Scene* scene = open(16, 16, Size(16, 16), Size(16, 16));
  ASSERT_TRUE(scene);
  std::vector<std::string> logs;
  setLogSink([&](const std::string& line) { logs.push_back(line); });
  writeImage("shot.png", 0xFFFF0000);
  scene->addChild(Sprite::create(engine::Director::getInstance()->getResources(), "shot.png"))
      ->setPosition(8, 8);
  Director* d = Director::getInstance();
  d->tick(0);
  EXPECT_EQ(windowPixel(8, 8), 0xFF0000u);
  // The file is replaced by one a pixel wider than anything decoded; the
  // sprite still draws by its path, and the renderer reads the header first.
  writeImage("shot.png", 0xFF0000FF, 4097, 8);
  d->getImageSizeCache().dropImage("shot.png");
  d->tick(0);
  d->tick(0);
  setLogSink(nullptr);
  EXPECT_EQ(renderer_->imageLoads(), 2u);
  EXPECT_EQ(windowPixel(8, 8), 0x000000u);
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_NE(logs[0].find("too large to decode: 4097 x 8 pixels"), std::string::npos) << logs[0];
}

TEST_F(SdlRendererTest, AMissingImageDrawsNothingAndIsReadOnce) {
  Scene* scene = open(16, 16, Size(16, 16), Size(16, 16));
  ASSERT_TRUE(scene);
  std::string path = writeImage("gone.png", 0xFFFFFFFF);
  scene->addChild(Sprite::create(engine::Director::getInstance()->getResources(), "gone.png"))
      ->setPosition(8, 8);
  fs::remove(path);
  Director* d = Director::getInstance();
  d->tick(0);
  d->tick(0);
  EXPECT_EQ(renderer_->imageLoads(), 1u);
  EXPECT_EQ(windowPixel(8, 8), 0x000000u);
}

}  // namespace
}  // namespace engine::sdl
