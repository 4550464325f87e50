// The desktop's simulated ads as a player sees them: house ads in the places
// the game leaves for them, drawn in the window, opening store pages.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "desktop/DesktopAdOverlay.h"
#include "desktop/DesktopHost.h"
#include "engine/Director.h"
#include "engine/LayerColor.h"
#include "engine/Scene.h"
#include "engine/TouchListener.h"
#include "engine/sdl/HeadlessDrivers.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/sdl/TtfTextMetrics.h"
#include "support/HostAnswers.h"
#include "support/RecordingCallbacks.h"

namespace {

using engine::Vec2;
using testing_support::flag;

const std::string kStore = "https://store.broody.example/apps/details?id=";

// A desktop host whose opener is recorded, the overlay over a scene that
// counts the touches it gets, and two sister apps to advertise.
class DesktopAdOverlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DesktopHostSettings s;
    s.openUrl = [this](const std::string& address) {
      opens.push_back(address);
      return true;
    };
    host = std::make_unique<DesktopHost>(std::move(s));
    host->setCallbacks(&callbacks);
  }
  void TearDown() override {
    engine::Director::resetInstance();
    renderer.reset();
    window.reset();
  }

  // The frame, its design canvas, a running scene that takes every touch
  // that reaches it, and the overlay.
  void start(engine::Size frame, float designHeight) {
    engine::Director* d = engine::Director::getInstance();
    d->getFileUtils().setSearchPaths({std::string(BROODY_SOURCE_DIR) + "/assets/"});
    d->setFrameSize(frame);
    d->setDesignResolutionSize(640, designHeight);
    d->runWithScene(engine::Scene::create(engine::Director::getInstance()->getResources()));
    game = d->getRunningScene()->addChild(
        engine::LayerColor::create({200, 0, 0, 255}, 640, designHeight));
    auto touches = engine::TouchListener::create();
    touches->onTouchBegan = [this](engine::Touch*) {
      ++gameTouches;
      return true;
    };
    game->addEventListener(std::move(touches));
    auto node = DesktopAdOverlay::create(
        engine::Director::getInstance()->getResources(), host->ads(), host->notice(),
        [] {
          return std::vector<HouseAd>{
              {"link_tinytide.png", "Tiny Tide Fishing", "Play our other games!", "Install",
               "com.eggnest.tinytide"},
              {"link_moonbakery.png", "Moon Bakery", "Play our other games!", "Install",
               "com.eggnest.moonbakery"}};
        },
        [this](const std::string& id) { host->openStorePage(id); });
    overlay = node.get();
    d->setNotificationNode(std::move(node));
    d->tick(0);
  }

  void click(Vec2 at) {
    engine::Director* d = engine::Director::getInstance();
    d->queueTouchBegan(0, at);
    d->queueTouchEnded(0, at);
    d->tick(1.0f / 60);
  }
  static Vec2 centre(const engine::Node* node) {
    engine::Size s = node->getContentSize();
    return node->convertToWorldSpace({s.width / 2, s.height / 2});
  }
  std::vector<std::string> opened(const std::string& id) { return {kStore + id}; }

  std::vector<std::string> opens;
  testing_support::RecordingCallbacks callbacks;
  std::unique_ptr<DesktopHost> host;
  engine::LayerColor* game = nullptr;
  int gameTouches = 0;
  DesktopAdOverlay* overlay = nullptr;
  std::unique_ptr<engine::sdl::SdlWindow> window;
  std::unique_ptr<engine::sdl::SdlRenderer> renderer;
};

// The banner is as tall as the host says (100 units on a 640-unit width)
// and stands on the frame's bottom edge: on a frame taller than the canvas
// its lower part fills the band under the canvas, and only what is left
// reaches into the canvas, the room the game keeps free above its bottom.
TEST_F(DesktopAdOverlayTest, TheFooterBannerStandsOnTheFramesBottomEdgeInTheRoomTheGameLeaves) {
  struct Case {
    float frameW, frameH, designH;
    float bottom, top;  // canvas units
  };
  for (Case c :
       {Case{1080, 2400, 1252, -85.111f, 14.889f}, Case{1080, 2340, 1252, -67.333f, 32.667f},
        Case{640, 960, 960, 0, 100}, Case{1080, 1920, 1136, -0.889f, 99.111f}}) {
    SCOPED_TRACE(std::to_string(int(c.frameW)) + "x" + std::to_string(int(c.frameH)));
    start({c.frameW, c.frameH}, c.designH);
    host->call(HostMethod::showFooterAd, {});
    engine::Director::getInstance()->tick(1.0f / 60);
    HouseAdView* footer = overlay->footer();
    ASSERT_TRUE(footer->isVisible());
    engine::Rect box = footer->getBoundingBox();
    EXPECT_NEAR(box.minY(), c.bottom, 0.01f);
    EXPECT_NEAR(box.maxY(), c.top, 0.01f);
    EXPECT_NEAR(box.size.width, 640, 0.01f);
    EXPECT_EQ(footer->ad().name, "Tiny Tide Fishing");
    EXPECT_TRUE(footer->icon());
    engine::Director::resetInstance();
  }
}

// Through the real renderer, in a window half the frame's size: the banner
// is drawn in the lower band, the game shows above it, the upper band stays
// black; the rectangle ad the dialogs ask for is drawn at once.
TEST_F(DesktopAdOverlayTest, OnATallFrameTheWindowShowsTheBannerInTheBandAndTheRectangleWhenShown) {
  engine::sdl::HeadlessDrivers::use();
  window = engine::sdl::SdlWindow::create("overlay test", 540, 1200, false);
  ASSERT_TRUE(window);
  auto fonts = std::make_shared<engine::sdl::FontCache>();
  engine::Director* d = engine::Director::getInstance();
  d->setTextMetrics(std::make_unique<engine::sdl::TtfTextMetrics>(fonts));
  renderer = std::make_unique<engine::sdl::SdlRenderer>(*window, fonts);
  d->setRenderer(renderer.get());
  start({1080, 2400}, 1252);
  // A canvas point's window pixel: frame pixels from the letterbox, halved.
  auto pixelAt = [&](Vec2 canvas) {
    engine::Letterbox box = d->getLetterbox();
    int x = int((box.viewport.minX() + canvas.x * box.scale) / 2);
    int y = int((box.viewport.minY() + (1252 - canvas.y) * box.scale) / 2);
    SDL_Surface* shown = SDL_GetWindowSurface(window->window());
    Uint8 red = 0, green = 0, blue = 0;
    SDL_GetRGB(static_cast<const Uint32*>(shown->pixels)[y * shown->pitch / 4 + x], shown->format,
               &red, &green, &blue);
    return Uint32(red) << 16 | Uint32(green) << 8 | blue;
  };
  constexpr Uint32 kGame = 0xC80000, kCard = 0xFCFAF0, kBlack = 0;
  host->call(HostMethod::showFooterAd, {});
  d->tick(1.0f / 60);
  EXPECT_EQ(pixelAt({4, -80}), kCard) << "the banner's card in the lower band";
  EXPECT_EQ(pixelAt({4, 6}), kCard) << "its top inside the canvas";
  EXPECT_EQ(pixelAt({4, 20}), kGame) << "the game right above it";
  EXPECT_EQ(pixelAt({4, 90}), kGame) << "where the banner covered the game's buttons";
  EXPECT_EQ(pixelAt({320, 1300}), kBlack) << "the upper band";

  host->call(HostMethod::hideFooterAd, {});
  host->call(HostMethod::showRectangleAd, {});
  d->tick(1.0f / 60);
  engine::Rect rectangle = overlay->rectangle()->getBoundingBox();
  EXPECT_EQ(pixelAt({rectangle.minX() + 4, rectangle.minY() + 4}), kCard);
  EXPECT_EQ(pixelAt({4, -80}), kBlack) << "the hidden banner leaves the band black";
  EXPECT_EQ(flag(host->call(HostMethod::isRectangleAdShown, {})), true);
}

// The big banner fills the band the game keeps at the top of the canvas for
// it (its top blank: 100 frame pixels in canvas units, where the field lowers
// its curtain), keeping the banner's 320:100 shape, and reaches no lower.
TEST_F(DesktopAdOverlayTest, TheBigBannerFillsTheTopBandTheGameKeepsForIt) {
  struct Case {
    float frameW, frameH, designH;
    float width, height;  // canvas units
  };
  for (Case c : {Case{640, 1136, 1136, 320, 100}, Case{640, 960, 960, 320, 100},
                 Case{320, 568, 1136, 640, 200}, Case{1080, 2400, 1252, 189.63f, 59.259f},
                 Case{1280, 1136, 1136, 320, 100}}) {
    SCOPED_TRACE(std::to_string(int(c.frameW)) + "x" + std::to_string(int(c.frameH)));
    start({c.frameW, c.frameH}, c.designH);
    host->call(HostMethod::showBigBannerAd, {});
    engine::Director::getInstance()->tick(1.0f / 60);
    ASSERT_TRUE(overlay->bigBanner()->isVisible());
    engine::Rect box = overlay->bigBanner()->getBoundingBox();
    EXPECT_NEAR(box.size.width, c.width, 0.01f);
    EXPECT_NEAR(box.size.height, c.height, 0.01f);
    EXPECT_NEAR(box.maxY(), c.designH, 0.01f) << "at the top of the canvas";
    EXPECT_NEAR(box.midX(), 320, 0.01f);
    // Its texts keep inside the card, on one line each.
    for (engine::Label* label :
         {overlay->bigBanner()->nameLabel(), overlay->bigBanner()->lineLabel()}) {
      engine::Rect text = label->getBoundingBox();
      EXPECT_GE(text.minY(), 0) << label->getString();
      EXPECT_LE(text.maxY(), c.height) << label->getString();
      EXPECT_LE(text.maxX(), c.width) << label->getString();
    }
    // The name ends before the "AD" tag beside it, and stays the larger:
    // a short band makes the whole banner smaller, not its texts alone.
    HouseAdView* banner = overlay->bigBanner();
    EXPECT_LE(banner->nameLabel()->getBoundingBox().maxX(),
              banner->tagLabel()->getBoundingBox().minX());
    EXPECT_GT(banner->nameLabel()->getSystemFontSize(), banner->tagLabel()->getSystemFontSize());
    engine::Director::resetInstance();
  }
}

// A picture is the game's own frame: taken while every ad and a notice show
// in the window (the movie, which closes the interstitial, in a second
// picture), it holds the game's pixels only, while the window shows the ads
// over them.
TEST_F(DesktopAdOverlayTest, ACaptureTakenWhileEveryAdShowsHoldsNoAdPixel) {
  engine::sdl::HeadlessDrivers::use();
  window = engine::sdl::SdlWindow::create("overlay test", 540, 1200, false);
  ASSERT_TRUE(window);
  auto fonts = std::make_shared<engine::sdl::FontCache>();
  engine::Director* d = engine::Director::getInstance();
  d->setTextMetrics(std::make_unique<engine::sdl::TtfTextMetrics>(fonts));
  renderer = std::make_unique<engine::sdl::SdlRenderer>(*window, fonts);
  d->setRenderer(renderer.get());
  start({1080, 2400}, 1252);
  TempFolder folder;
  // The pixels of a capture taken now that are not the game's red.
  auto notTheGame = [&](const std::string& name) {
    std::string path = (folder.path() / name).string();
    bool written = false;
    d->captureScreen(path, [&](bool ok, const std::string&) { written = ok; });
    d->tick(1.0f / 60);
    d->tick(1.0f / 60);
    EXPECT_TRUE(written);
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return -1;
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    // The 640 x 1252 canvas at the window's pixels, half the frame's.
    EXPECT_EQ(picture->w, 540);
    EXPECT_EQ(picture->h, 1056);
    int other = 0;
    for (int y = 0; y < picture->h; ++y)
      for (int x = 0; x < picture->w; ++x)
        if ((static_cast<const Uint32*>(picture->pixels)[y * picture->pitch / 4 + x] & 0xFFFFFF) !=
            0xC80000)
          ++other;
    SDL_FreeSurface(picture);
    return other;
  };
  // The window's red at a canvas point, over which an ad or a shade draws.
  auto windowRed = [&](Vec2 canvas) {
    engine::Letterbox box = d->getLetterbox();
    int x = int((box.viewport.minX() + canvas.x * box.scale) / 2);
    int y = int((box.viewport.minY() + (1252 - canvas.y) * box.scale) / 2);
    SDL_Surface* shown = SDL_GetWindowSurface(window->window());
    Uint8 red = 0, green = 0, blue = 0;
    SDL_GetRGB(static_cast<const Uint32*>(shown->pixels)[y * shown->pitch / 4 + x], shown->format,
               &red, &green, &blue);
    return red;
  };

  for (HostMethod m :
       {HostMethod::doInitialize, HostMethod::showFooterAd, HostMethod::showBigBannerAd,
        HostMethod::showRectangleAd, HostMethod::showInterstitialAd})
    host->call(m, {});
  host->call(HostMethod::copyText, {std::string("text"), std::string("Copied")});
  d->tick(1.0f / 60);
  std::vector<engine::Node*> ads{overlay->footer(), overlay->bigBanner(), overlay->rectangle(),
                                 overlay->interstitial(), overlay->noticeBox()};
  for (engine::Node* shown : ads) ASSERT_TRUE(shown->isVisible());
  EXPECT_EQ(notTheGame("every-banner.png"), 0);
  EXPECT_LT(windowRed({320, 10}), 0xC8) << "the footer over the game in the window";

  d->tick(AdSimulator::kRewardLoadSeconds);
  host->call(HostMethod::showRewardAd, {});
  d->tick(1.0f / 60);
  ASSERT_TRUE(overlay->movie()->isVisible());
  EXPECT_EQ(notTheGame("movie.png"), 0);
  EXPECT_LT(windowRed({320, 600}), 0xC8) << "the movie's shade in the window";
}

// A click on a house ad opens its app's store page through the link opener
// and never reaches the game; a click beside it is the game's; a press that
// leaves the ad before it lifts opens nothing. Each ad that appears
// advertises the next app.
TEST_F(DesktopAdOverlayTest, AClickOnAHouseAdOpensItsStorePageAndNotTheGame) {
  start({1080, 2400}, 1252);
  host->call(HostMethod::showFooterAd, {});
  engine::Director::getInstance()->tick(1.0f / 60);
  click(centre(overlay->footer()));
  EXPECT_EQ(opens, opened("com.eggnest.tinytide"));
  EXPECT_EQ(gameTouches, 0);

  click({320, 600});
  EXPECT_EQ(gameTouches, 1);
  EXPECT_EQ(opens.size(), 1u);

  engine::Director* d = engine::Director::getInstance();
  d->queueTouchBegan(0, centre(overlay->footer()));
  d->queueTouchEnded(0, {320, 600});
  d->tick(1.0f / 60);
  EXPECT_EQ(opens.size(), 1u);
  EXPECT_EQ(gameTouches, 1);

  // A tap that began on the game is the game's, wherever it ends.
  d->queueTouchBegan(0, {320, 600});
  d->queueTouchEnded(0, centre(overlay->footer()));
  d->tick(1.0f / 60);
  EXPECT_EQ(opens.size(), 1u);
  EXPECT_EQ(gameTouches, 2);
  gameTouches = 1;

  host->call(HostMethod::showRectangleAd, {});
  d->tick(1.0f / 60);
  EXPECT_EQ(overlay->rectangle()->ad().name, "Moon Bakery");
  opens.clear();
  click(centre(overlay->rectangle()));
  EXPECT_EQ(opens, opened("com.eggnest.moonbakery"));
  EXPECT_EQ(gameTouches, 1);
}

// The interstitial reports itself shown at once, as before, and covers the
// game with a house ad until its close box is clicked or its time is up; a
// click on its card opens the store page and closes it.
TEST_F(DesktopAdOverlayTest, AnInterstitialCoversTheGameUntilClosedOrItsTimeIsUp) {
  start({640, 1136}, 1136);
  engine::Director* d = engine::Director::getInstance();
  host->call(HostMethod::showInterstitialAd, {});
  EXPECT_EQ(callbacks.interstitials, 1);
  d->tick(1.0f / 60);
  ASSERT_TRUE(overlay->interstitial()->isVisible());
  EXPECT_EQ(overlay->interstitialCard()->ad().name, "Tiny Tide Fishing");
  host->call(HostMethod::clearIsPopupShownKeep, {});
  EXPECT_EQ(flag(host->call(HostMethod::existPopupAd, {})), true);

  click({20, 20});  // the shade beside the card
  EXPECT_EQ(gameTouches, 0);
  EXPECT_TRUE(opens.empty());
  click(centre(overlay->closeBox()));
  EXPECT_FALSE(overlay->interstitial()->isVisible());
  EXPECT_TRUE(opens.empty());
  EXPECT_EQ(flag(host->call(HostMethod::existPopupAd, {})), false);

  host->call(HostMethod::showInterstitialAd, {});
  d->tick(1.0f / 60);
  EXPECT_EQ(overlay->interstitialCard()->ad().name, "Moon Bakery");
  click(centre(overlay->interstitialCard()));
  EXPECT_EQ(opens, opened("com.eggnest.moonbakery"));
  EXPECT_FALSE(overlay->interstitial()->isVisible());

  host->call(HostMethod::showInterstitialAd, {});
  d->tick(AdSimulator::kInterstitialSeconds - 0.1f);
  EXPECT_TRUE(overlay->interstitial()->isVisible());
  d->tick(0.2f);
  EXPECT_FALSE(overlay->interstitial()->isVisible());
  click({320, 600});
  EXPECT_EQ(gameTouches, 1);
}

// The rewarded movie keeps its countdown and takes every click meanwhile.
TEST_F(DesktopAdOverlayTest, TheRewardedMovieTakesEveryClickWhileItPlays) {
  start({640, 1136}, 1136);
  engine::Director* d = engine::Director::getInstance();
  host->call(HostMethod::doInitialize, {});
  d->tick(AdSimulator::kRewardLoadSeconds);
  host->call(HostMethod::showRewardAd, {});
  d->tick(1.0f / 60);
  ASSERT_TRUE(overlay->movie()->isVisible());
  click({320, 600});
  EXPECT_EQ(gameTouches, 0);
  d->tick(AdSimulator::kMovieSeconds);
  EXPECT_EQ(callbacks.movies, 1);
  click({320, 600});
  EXPECT_EQ(gameTouches, 1);
}

}  // namespace
