/*
 * Checks how the design resolution is widened for a screenshot and set back afterwards. field()
 * runs a one-layer scene on a chosen frame size; Helper::prepareCaptureScreen then changes the
 * director's design size, shifts the layer and adds black bands, which bands() collects for
 * comparison. The first test walks a table of frame shapes, the second follows one capture through
 * two director ticks. The platform and the director are global state, so both are put back once a
 * case has changed them.
 */
#include <string>
#include <vector>

#include "GameTestBase.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/LayerColor.h"
#include "engine/Scene.h"
#include "services/Helper.h"
#include "support/RecordingRenderer.h"

namespace {

class CaptureTest : public GameTestBase {
 protected:
  // The platform is set through a static call and the table's last case leaves it at iOS, so it
  // goes back to Android here before other tests run.
  void TearDown() override {
    engine::Application::setTargetPlatform(engine::Platform::Android);
    GameTestBase::TearDown();
  }

  // A running scene with one layer at the origin, on a frame of this size
  // with the design resolution the app picks for it.
  engine::Layer* field(engine::Size frame, float designHeight) {
    engine::Director* d = engine::Director::getInstance();
    d->setFrameSize(frame);
    d->setDesignResolutionSize(640, designHeight);
    auto scene = engine::Scene::create(engine::Director::getInstance()->getResources());
    engine::Layer* layer =
        scene->addChild(engine::Layer::create(engine::Director::getInstance()->getResources()));
    // The scene is moved into the director, so the returned layer is a borrowed pointer, good only
    // while that scene lives.
    d->runWithScene(std::move(scene));
    return layer;
  }

  // Looks at direct children and keeps their order. The table's bands are compared index by index,
  // so they must be listed in that same order: top before bottom, left before right.
  static std::vector<engine::LayerColor*> bands(engine::Node* layer) {
    std::vector<engine::LayerColor*> out;
    for (const auto& child : layer->getChildren())
      if (auto* band = dynamic_cast<engine::LayerColor*>(child.get())) out.push_back(band);
    return out;
  }
};

TEST_F(CaptureTest, TheScreenShowsTheWholeLayerWithBlackBandsWhereTheDesignDoesNotReach) {
  struct Band {
    float x, y, w, h;
  };
  struct Case {
    engine::Platform platform;
    engine::Size frame;
    float designHeight;
    int result;
    engine::Size design;  // while capturing
    engine::Vec2 shift;
    std::vector<Band> bands;
  };
  // The design height that gives a 640 wide canvas the shape of a 1080x2400 frame. The 1252 design
  // falls about 170.2 short of it, so up is about 85.1: the layer moves up by that much, and the
  // lower band, at -up in the layer's own coordinates, starts at the canvas's bottom edge.
  const float tall = 2400.0f / 1080 * 640;  // 1422.2
  const float up = (tall - 1252) * 0.5f;
  const Case cases[] = {
      {engine::Platform::Android,
       {1080, 2400},
       1252,
       Helper::kCaptureTaller,
       {640, tall},
       {0, up},
       {{0, 1252, 640, up}, {0, -up, 640, up}}},
      // 4:3 on the 960 canvas: 720 wide, 40 more each side.
      {engine::Platform::Android,
       {1536, 2048},
       960,
       Helper::kCaptureWider,
       {720, 960},
       {40, 0},
       {{-40, 0, 40, 960}, {640, 0, 40, 960}}},
      {engine::Platform::Android,
       {640, 1136},
       1136,
       Helper::kCaptureUnchanged,
       {640, 1136},
       {},
       {}},
      {engine::Platform::IOS, {1080, 2400}, 1252, Helper::kCaptureUnchanged, {640, 1252}, {}, {}},
  };
  for (const Case& c : cases) {
    std::string what = std::to_string(int(c.frame.width)) + "x" +
                       std::to_string(int(c.frame.height)) +
                       (c.platform == engine::Platform::IOS ? " ios" : " android");
    engine::Application::setTargetPlatform(c.platform);
    engine::Layer* layer = field(c.frame, c.designHeight);
    engine::Director* d = engine::Director::getInstance();
    EXPECT_EQ(Helper::prepareCaptureScreen(d, layer, 640, static_cast<int>(c.designHeight)),
              c.result)
        << what;
    EXPECT_FLOAT_EQ(d->getVisibleSize().width, c.design.width) << what;
    EXPECT_FLOAT_EQ(d->getVisibleSize().height, c.design.height) << what;
    // A widened design has the screen's shape: no bands left on the screen.
    if (c.result != Helper::kCaptureUnchanged) {
      EXPECT_NEAR(Helper::getUpDownBlackHeight() + Helper::getRightLeftBlackWidth(), 0, 1e-3)
          << what;
    }
    EXPECT_FLOAT_EQ(layer->getPositionX(), c.shift.x) << what;
    EXPECT_FLOAT_EQ(layer->getPositionY(), c.shift.y) << what;
    std::vector<engine::LayerColor*> found = bands(layer);
    ASSERT_EQ(found.size(), c.bands.size()) << what;
    for (size_t i = 0; i < found.size(); ++i) {
      const Band& b = c.bands[i];
      // Opaque black at a high z: the bands have to cover whatever the layer draws beyond its
      // design area.
      EXPECT_EQ(found[i]->getLocalZOrder(), 9999) << what;
      EXPECT_EQ(found[i]->getColor(), (engine::Color3B{0, 0, 0})) << what;
      EXPECT_EQ(found[i]->getOpacity(), 255) << what;
      EXPECT_FLOAT_EQ(found[i]->getPositionX(), b.x) << what << " band " << i;
      EXPECT_FLOAT_EQ(found[i]->getPositionY(), b.y) << what << " band " << i;
      EXPECT_FLOAT_EQ(found[i]->getContentSize().width, b.w) << what << " band " << i;
      EXPECT_FLOAT_EQ(found[i]->getContentSize().height, b.h) << what << " band " << i;
    }
    // The case has changed the design size and left its scene running, so the next one needs a new
    // director. The framework calls SetUp once per test, hence the call by hand; it runs after the
    // last case too, so that TearDown finds a complete fixture. Pointers into the old director end
    // here.
    engine::Director::resetInstance();
    SetUp();
  }
}

TEST_F(CaptureTest, TheCaptureIsDrawnAtTheWidenedDesignAndTheDesignComesBackAfterwards) {
  // What the field's camera does: prepare, capture, and when the capture
  // reports, set the design resolution back.
  engine::Layer* layer = field({1080, 2400}, 1252);
  testing_support::RecordingRenderer renderer;
  engine::Director* d = engine::Director::getInstance();
  d->setRenderer(&renderer);
  int prepared = Helper::prepareCaptureScreen(d, layer, 640, 1252);
  ASSERT_EQ(prepared, Helper::kCaptureTaller);
  std::vector<std::string> reported;
  // The callback holds prepared, reported and d by reference and runs in a later tick, so these
  // locals must still be alive then. It restores the design for a positive result, which
  // kCaptureTaller has to be for the size check below to pass.
  d->captureScreen("/tmp/shot.png", [&](bool ok, const std::string& path) {
    if (prepared > 0) d->setDesignResolutionSize(640, 1252);
    reported.push_back((ok ? "written " : "failed ") + path);
  });
  // The first tick draws and captures while the design is still about 1422.2 high, filling the
  // 2400 pixel viewport without bands. The report comes with the second tick; had it come earlier,
  // the design would be back at 1252 before the picture was drawn.
  d->tick(1.0f / 60);
  EXPECT_EQ(renderer.captured, std::vector<std::string>{"/tmp/shot.png"});
  EXPECT_FLOAT_EQ(renderer.screen.inner.height, 2400.0f / 1080 * 640);
  EXPECT_FALSE(renderer.screen.bandsAboveAndBelow);
  EXPECT_FLOAT_EQ(renderer.screen.viewport.size.height, 2400);
  EXPECT_TRUE(reported.empty());
  d->tick(1.0f / 60);
  EXPECT_EQ(reported, std::vector<std::string>{"written /tmp/shot.png"});
  EXPECT_EQ(d->getVisibleSize(), engine::Size(640, 1252));
  // With 1252 restored the design is again too short for this frame, so the black height above and
  // below is back as well.
  EXPECT_GT(Helper::getUpDownBlackHeight(), 0);
  // The renderer is a local variable, so the director must drop its pointer before the test
  // returns.
  d->setRenderer(nullptr);
}

}  // namespace
