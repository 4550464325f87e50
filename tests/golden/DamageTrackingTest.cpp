#include <SDL.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "GameGoldenTest.h"
#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "engine/Renderer.h"
#include "scenes/MenuMode.h"
#include "scenes/Navigator.h"
#include "scenes/field/CharaSprite.h"
#include "scenes/field/GameLayer.h"
#include "services/GameContext.h"
#include "services/Helper.h"

namespace fs = std::filesystem;
using engine::Director;
using engine::sdl::Canvas;
using engine::sdl::SdlRenderer;

namespace {

// Hands every drawing call to two renderers: the one under test, which
// redraws only what changed, and one that draws every frame whole. A
// capture is written by both, the whole one's beside the other's.
class BothWays : public engine::Renderer {
 public:
  BothWays(SdlRenderer& tracked, SdlRenderer& whole) : tracked_(tracked), whole_(whole) {}

  static std::string wholePath(const std::string& path) { return path + ".whole.png"; }

  void beginFrame(const engine::Letterbox& screen) override {
    tracked_.beginFrame(screen);
    whole_.beginFrame(screen);
  }
  void drawImage(const std::string& path, const std::array<engine::Vec2, 4>& corners,
                 const std::array<engine::Vec2, 4>& texCoords, engine::Color4B tint) override {
    tracked_.drawImage(path, corners, texCoords, tint);
    whole_.drawImage(path, corners, texCoords, tint);
  }
  void drawTriangles(const std::vector<engine::Vec2>& points, engine::Color4B color) override {
    tracked_.drawTriangles(points, color);
    whole_.drawTriangles(points, color);
  }
  void drawText(const engine::TextLayout& layout, const engine::Affine& transform,
                engine::Color4B color) override {
    tracked_.drawText(layout, transform, color);
    whole_.drawText(layout, transform, color);
  }
  void pushClip(const engine::Rect& canvasRect) override {
    tracked_.pushClip(canvasRect);
    whole_.pushClip(canvasRect);
  }
  void popClip() override {
    tracked_.popClip();
    whole_.popClip();
  }
  void drawOverBands() override {
    tracked_.drawOverBands();
    whole_.drawOverBands();
  }
  void endFrame() override {
    tracked_.endFrame();
    whole_.endFrame();
  }
  bool capture(const std::string& path) override {
    bool whole = whole_.capture(wholePath(path));
    return tracked_.capture(path) && whole;
  }
  void dropImage(const std::string& path) override {
    tracked_.dropImage(path);
    whole_.dropImage(path);
  }
  void prepareImage(const std::string& path, const engine::Letterbox& screen) override {
    tracked_.prepareImage(path, screen);
    whole_.prepareImage(path, screen);
  }

 private:
  SdlRenderer& tracked_;
  SdlRenderer& whole_;
};

// How many pixels of two canvases of the same size differ (all of them when
// the sizes differ).
size_t differing(const Canvas& a, const Canvas& b) {
  if (a.width() != b.width() || a.height() != b.height())
    return static_cast<size_t>(a.width()) * static_cast<size_t>(a.height()) + 1;
  size_t n = 0;
  for (int y = 0; y < a.height(); ++y) {
    const uint32_t* ra = a.pixels() + static_cast<ptrdiff_t>(y) * a.stride();
    const uint32_t* rb = b.pixels() + static_cast<ptrdiff_t>(y) * b.stride();
    if (std::memcmp(ra, rb, static_cast<size_t>(a.width()) * sizeof(uint32_t)) == 0) continue;
    for (int x = 0; x < a.width(); ++x) n += ra[x] != rb[x];
  }
  return n;
}

std::string bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class DamageTrackingTest : public GameGoldenTest {
 protected:
  static constexpr int kWidth = 160;
  static constexpr int kHeight = 284;

  void SetUp() override {
    GameGoldenTest::SetUp();
    ASSERT_TRUE(stageGame());
    // The phone's frame shown at a quarter of its width: the same drawing at a
    // sixteenth of the cost, so that a minute of it stays quick.
    wholeWindow_ = engine::sdl::SdlWindow::create("whole", kWidth, kHeight, false);
    ASSERT_NE(wholeWindow_, nullptr);
    whole_ =
        std::make_unique<SdlRenderer>(*wholeWindow_, std::make_shared<engine::sdl::FontCache>());
    whole_->setDamageTracking(false);
    both_ = std::make_unique<BothWays>(*renderer_, *whole_);
    Director::getInstance()->setRenderer(both_.get());
    resize(kWidth, kHeight);
    shots_ = fs::temp_directory_path() / ("damage_" + std::to_string(getpid()));
    fs::create_directories(shots_);
    host->answer("getScreenshotSavePath", (shots_ / "shot.png").string());
  }
  void TearDown() override {
    GameGoldenTest::TearDown();
    both_.reset();
    whole_.reset();
    wholeWindow_.reset();
    std::error_code ignored;
    fs::remove_all(shots_, ignored);
  }

  // Frames of play, each compared with its whole drawing; false at the
  // first that differs.
  bool play(int n) {
    for (int i = 0; i < n; ++i, ++frame_) {
      frames(1);
      size_t bad = differing(renderer_->canvas(), whole_->canvas());
      if (bad > 0) {
        ADD_FAILURE() << bad << " pixels differ from the whole frame in frame " << frame_ << " ("
                      << sceneName() << ")";
        return false;
      }
      redrawn_ += renderer_->compositor().pixelsDrawn();
      drawn_ += static_cast<uint64_t>(whole_->canvas().width()) *
                static_cast<uint64_t>(whole_->canvas().height());
    }
    return true;
  }
  std::string sceneName() const {
    engine::Node* layer = runningLayer();
    return layer ? layer->getName() : "";
  }
  GameLayer* field() const { return dynamic_cast<GameLayer*>(runningLayer()); }
  // Taps the lowest visitor that waits for a tap, if any.
  void tapAVisitor() {
    GameLayer* g = field();
    if (!g) return;
    for (int i = 0; i < GameLayer::kSlotCount; ++i) {
      engine::Sprite* s = g->getSlot(i);
      if (!s->isVisible() || s->getPositionX() <= 62 || s->getPositionX() >= 578) continue;
      engine::Vec2 p{s->getPositionX(), s->getPositionY() + 4};
      Director::getInstance()->queueTouchBegan(1, p);
      Director::getInstance()->queueTouchEnded(1, p);
      return;
    }
  }
  // Resizes both windows, as a player dragging the window's corner.
  void resize(int width, int height) {
    SDL_SetWindowSize(window_->window(), width, height);
    SDL_SetWindowSize(wholeWindow_->window(), width, height);
  }

  std::unique_ptr<engine::sdl::SdlWindow> wholeWindow_;
  std::unique_ptr<SdlRenderer> whole_;
  std::unique_ptr<BothWays> both_;
  fs::path shots_;
  int frame_ = 0;
  uint64_t redrawn_ = 0;
  uint64_t drawn_ = 0;
};

}  // namespace

// A minute of play drawn both ways gives the same pixels in every frame: the
// title and its fade to a full field, visitors walking and tapped (coins
// flying, the coin counter and the clock changing), the menu and back, the
// window resized and back, and the field's picture taken and shown on the
// share screen (a capture in the middle of a frame, a picture dropped and
// read again). And the tracked frames redraw far less than whole ones.
TEST_F(DamageTrackingTest, AMinuteOfPlayDrawsTheSamePixelsAsWholeFrames) {
  int64_t noon = kMidnight + 12 * 3600;
  runtime->setNow(noon);
  Helper::saveTutorial(Helper::kTutorialEnd);
  Director::getInstance()->getStore().setBoolForKey("pass_gdpr_notice", true);
  Helper::saveFoodLevel(1, 1);
  Helper::saveFood(1);
  Helper::saveCoin(12345);
  Helper::saveLastTimeInfo(noon);
  for (int i = 0; i < GameLayer::kSlotCount; ++i) {
    Helper::saveTypeInfo(i, 1 + i % 3);
    Helper::saveStatusInfo(i, 1);
    Helper::saveBigInfo(i, 1 + i % 5 / 4);
  }
  app->applicationDidFinishLaunching();
  // The title, then the field.
  for (int waited = 0; sceneName() != "GameLayer" && waited < 600; waited += 10)
    ASSERT_TRUE(play(10));
  ASSERT_EQ(sceneName(), "GameLayer");
  // Ten seconds of the field, a visitor tapped every half second.
  for (int i = 0; i < 20; ++i) {
    tapAVisitor();
    ASSERT_TRUE(play(30));
  }
  const GameContext game(*Director::getInstance());
  Navigator::toMenu(game, menuMode::kSettings, 0);
  ASSERT_TRUE(play(120));
  Navigator::toField(game);
  ASSERT_TRUE(play(120));
  ASSERT_EQ(sceneName(), "GameLayer");
  resize(200, 325);
  ASSERT_TRUE(play(60));
  EXPECT_GT(renderer_->canvas().width(), kWidth);
  resize(kWidth, kHeight);
  ASSERT_TRUE(play(60));
  EXPECT_EQ(renderer_->canvas().width(), kWidth);
  field()->camera_pushed(nullptr);
  ASSERT_TRUE(play(180));
  EXPECT_EQ(bytesOf((shots_ / "shot.png").string()),
            bytesOf(BothWays::wholePath((shots_ / "shot.png").string())));
  EXPECT_EQ(sceneName(), "ShareImageLayer");
  Navigator::toField(game);
  // The rest of the minute on the field.
  for (int i = 0; frame_ < 3600 && i < 200; ++i) {
    tapAVisitor();
    ASSERT_TRUE(play(std::min(45, 3600 - frame_)));
  }
  EXPECT_EQ(frame_, 3600);
  EXPECT_LT(redrawn_ * 3, drawn_) << redrawn_ << " pixels redrawn of " << drawn_;
}
