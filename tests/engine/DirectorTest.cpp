/*
 * Steps the director by hand and checks what single frames do: updates and scene changes, the
 * fade's alpha, drawing and captures, and the commit of saved values. Scenes that count their own
 * updates and entries, and a renderer that records what is asked of it, serve as witnesses. Some
 * results are due a frame after the request, so the number of ticks between a call and its check
 * is part of what is tested.
 */
#include <gtest/gtest.h>

#include "WidgetTestSupport.h"
#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "support/RecordingRenderer.h"

using namespace engine;

namespace {

class DirectorTest : public ::testing::Test {
 protected:
  void TearDown() override { Director::resetInstance(); }
};

// Calls the base onEnter and onExit before counting, so the scene still does its normal work. A
// test that wants update() counted calls scheduleUpdate() itself.
struct Watched : Scene {
  Watched() : Scene(Director::getInstance()->getVisibleSize()) {}
  void update(float) override { ++updates; }
  void onEnter() override {
    Scene::onEnter();
    ++enters;
  }
  void onExit() override {
    Scene::onExit();
    ++exits;
  }
  int updates = 0, enters = 0, exits = 0;
};

TEST_F(DirectorTest, AFadeFreezesTheOldSceneAndEntersTheNewOneAtItsMidpoint) {
  Director* d = Director::getInstance();
  auto first = std::make_unique<Watched>();
  Watched* a = first.get();
  a->scheduleUpdate();
  d->runWithScene(std::move(first));
  d->tick(1.0f / 64);
  ASSERT_EQ(a->updates, 1);

  auto second = std::make_unique<Watched>();
  Watched* b = second.get();
  b->scheduleUpdate();
  d->replaceScene(std::move(second), 0.3f);
  // Frames of 1/64 s: the midpoint (0.15 s) is passed in frame 10, the end in frame 20.
  std::vector<uint8_t> alpha;
  // 1/64 s is exact in binary, so the frame sums carry no rounding. 0.15 * 64 = 9.6 puts the
  // midpoint in frame 10, and 0.3 * 64 = 19.2 puts the end in frame 20.
  for (int frame = 1; frame <= 9; ++frame) {
    d->tick(1.0f / 64);
    alpha.push_back(d->getFadeAlpha());
  }
  // The count is still the 1 from before the fade: the old scene gets no updates while it darkens.
  // The pointer a is not used after the scene changes, as its scene may be gone by then.
  EXPECT_EQ(a->updates, 1);
  EXPECT_EQ(b->enters, 0);
  EXPECT_EQ(d->getRunningScene(), a);
  EXPECT_TRUE(std::is_sorted(alpha.begin(), alpha.end()));
  EXPECT_GT(alpha.back(), 200);

  d->tick(1.0f / 64);
  EXPECT_EQ(d->getRunningScene(), b);
  EXPECT_EQ(b->enters, 1);
  for (int frame = 11; frame <= 19; ++frame) d->tick(1.0f / 64);
  EXPECT_TRUE(d->isInTransition());
  EXPECT_GT(d->getFadeAlpha(), 0);
  d->tick(1.0f / 64);
  EXPECT_FALSE(d->isInTransition());
  EXPECT_EQ(d->getFadeAlpha(), 0);
  EXPECT_GT(b->updates, 0);
}

TEST_F(DirectorTest, ShowAllFitsTheWholeCanvasWithBars) {
  Director* d = Director::getInstance();
  d->setDesignResolutionSize(640, 1136);
  struct Case {
    Size frame;
    Rect viewport;
  };
  // The smaller ratio decides the scale. 1080 / 640 = 1.6875 and 1136 * 1.6875 = 1917, leaving 3
  // pixels, or 1.5 above and below. In the square frame the height fits at scale 1, so 1136 - 640
  // = 496 is split into 248 on either side.
  for (Case c : {Case{{1080, 1920}, {0, 1.5f, 1080, 1917}}, Case{{1136, 1136}, {248, 0, 640, 1136}},
                 Case{{320, 568}, {0, 0, 320, 568}}}) {
    d->setFrameSize(c.frame);
    Rect vp = d->getViewportInPixels();
    EXPECT_NEAR(vp.minX(), c.viewport.minX(), 1e-3);
    EXPECT_NEAR(vp.minY(), c.viewport.minY(), 1e-3);
    EXPECT_NEAR(vp.size.width, c.viewport.size.width, 1e-3);
    EXPECT_NEAR(vp.size.height, c.viewport.size.height, 1e-3);
    // The frame's centre is the canvas centre; its top-left is the canvas's.
    Vec2 centre = d->convertFramePointToCanvas({c.frame.width / 2, c.frame.height / 2});
    EXPECT_NEAR(centre.x, 320, 1e-3);
    EXPECT_NEAR(centre.y, 568, 1e-3);
    // Frame y grows downwards and canvas y upwards, so the top-left of the viewport is canvas (0,
    // 1136).
    Vec2 corner = d->convertFramePointToCanvas({vp.minX(), vp.minY()});
    EXPECT_NEAR(corner.x, 0, 1e-3);
    EXPECT_NEAR(corner.y, 1136, 1e-3);
  }
}

TEST_F(DirectorTest, ACaptureReportsOnALaterFrame) {
  Director* d = Director::getInstance();
  testing_support::RecordingRenderer renderer;
  d->runWithScene(Scene::create(engine::Director::getInstance()->getResources()));
  std::vector<std::pair<bool, std::string>> done;
  auto record = [&](bool ok, const std::string& path) { done.emplace_back(ok, path); };

  // No renderer is set yet, so the capture fails, but the callback still comes, on the second
  // tick.
  d->captureScreen("/tmp/a.png", record);
  d->tick(0);
  EXPECT_TRUE(done.empty());
  d->tick(0);
  EXPECT_EQ(done, (std::vector<std::pair<bool, std::string>>{{false, "/tmp/a.png"}}));

  d->setRenderer(&renderer);
  d->captureScreen("/tmp/b.png", record);
  d->tick(0);
  EXPECT_EQ(renderer.captured, std::vector<std::string>{"/tmp/b.png"});
  // The picture is taken in this frame and the callback waits for the next; the one entry is still
  // the failed capture.
  EXPECT_EQ(done.size(), 1u);
  d->tick(0);
  EXPECT_EQ(done.back(), std::make_pair(true, std::string("/tmp/b.png")));
  // The renderer is a local that dies before TearDown resets the director, so it is detached
  // first.
  d->setRenderer(nullptr);
}

TEST_F(DirectorTest, ARendererForCapturesOnlyDrawsJustTheFramesACaptureWaitsFor) {
  Director* d = Director::getInstance();
  testing_support::RecordingRenderer renderer;
  d->runWithScene(Scene::create(engine::Director::getInstance()->getResources()));
  d->setRenderer(&renderer, Director::Drawing::ForCapturesOnly);
  std::vector<std::string> done;
  d->tick(0);
  d->tick(0);
  EXPECT_EQ(renderer.frames, 0);
  // Two captures asked for together share one frame and report in order.
  d->captureScreen("/tmp/a.png", [&](bool, const std::string& path) { done.push_back(path); });
  d->captureScreen("/tmp/b.png", [&](bool, const std::string& path) { done.push_back(path); });
  d->tick(0);
  EXPECT_EQ(renderer.frames, 1);
  EXPECT_EQ(renderer.captured, (std::vector<std::string>{"/tmp/a.png", "/tmp/b.png"}));
  // The callbacks need a further tick, but with no capture waiting that tick draws nothing and
  // frames stays at 1.
  d->tick(0);
  d->tick(0);
  EXPECT_EQ(renderer.frames, 1);
  EXPECT_EQ(done, (std::vector<std::string>{"/tmp/a.png", "/tmp/b.png"}));
  d->setRenderer(nullptr);
}

using PreparedImagesTest = widget_test::WidgetTest;

// A scene coming in has its pictures decoded while the fade runs, not in the
// frame it first shows: the renderer is asked for every picture that frame
// draws, each once, as soon as the scene is handed over, and for none that
// it does not draw.
TEST_F(PreparedImagesTest, AnIncomingScenesPicturesAreAskedForAheadOfItsFirstFrame) {
  for (const char* name : {"sky.png", "hero.png", "hidden.png", "clear.png", "banner.png"})
    writeImage(name, 8, 8);
  auto next = engine::Scene::create(engine::Director::getInstance()->getResources());
  next->addChild(
      engine::Sprite::create(engine::Director::getInstance()->getResources(), "sky.png"));
  engine::Sprite* hero = next->addChild(
      engine::Sprite::create(engine::Director::getInstance()->getResources(), "hero.png"));
  hero->addChild(
      engine::Sprite::create(engine::Director::getInstance()->getResources(), "sky.png"));
  next->addChild(
          engine::Sprite::create(engine::Director::getInstance()->getResources(), "hidden.png"))
      ->setVisible(false);
  next->addChild(
          engine::Sprite::create(engine::Director::getInstance()->getResources(), "clear.png"))
      ->setOpacity(0);
  // Nothing is ticked before the check, so the requests must come from replaceScene itself.
  // sky.png is used twice but asked for once, hidden.png is invisible and clear.png has opacity 0,
  // so two paths remain.
  director->replaceScene(std::move(next), 0.3f);
  const std::vector<std::string> shown{imagePath("sky.png"), imagePath("hero.png")};
  EXPECT_EQ(renderer.prepared, shown);

  // The limit of 10 frames makes a scene that does not show up fail the test instead of hanging
  // it.
  for (int i = 0; i < 10 && renderer.images.empty(); ++i) frame();
  std::vector<std::string> drawn;
  // Repeats are dropped in drawing order, so sky, hero, sky becomes sky, hero and can be compared
  // with the prepared list.
  for (const widget_test::RecordingRenderer::Image& image : renderer.images)
    if (std::find(drawn.begin(), drawn.end(), image.path) == drawn.end())
      drawn.push_back(image.path);
  EXPECT_EQ(drawn, shown);

  // What the host draws over every scene, too.
  auto overlay = engine::Node::create();
  overlay->addChild(
      engine::Sprite::create(engine::Director::getInstance()->getResources(), "banner.png"));
  director->setNotificationNode(std::move(overlay));
  EXPECT_EQ(renderer.prepared.back(), imagePath("banner.png"));
}

// A renderer that draws only for captures may never draw the scene at all.
TEST_F(PreparedImagesTest, NothingIsAskedForAheadWhenOnlyCapturesAreDrawn) {
  writeImage("sky.png", 8, 8);
  // The mode is changed before the scene is handed over, because replaceScene is the moment the
  // pictures would be asked for.
  director->setRenderer(&renderer, Director::Drawing::ForCapturesOnly);
  auto next = engine::Scene::create(engine::Director::getInstance()->getResources());
  next->addChild(
      engine::Sprite::create(engine::Director::getInstance()->getResources(), "sky.png"));
  director->replaceScene(std::move(next), 0.3f);
  EXPECT_TRUE(renderer.prepared.empty());
}

TEST_F(DirectorTest, StoppedAnimationRunsNoFrames) {
  Director* d = Director::getInstance();
  auto s = std::make_unique<Watched>();
  Watched* w = s.get();
  w->scheduleUpdate();
  d->runWithScene(std::move(s));
  d->stopAnimation();
  d->tick(0.1f);
  EXPECT_EQ(w->updates, 0);
  d->startAnimation();
  d->tick(0.1f);
  // One update, not two: the tick made while stopped is not made up for.
  EXPECT_EQ(w->updates, 1);
}

// A frame is one commit: a handler that saves several values one after
// another, flushing each, leaves them all or none in the file, and a sync
// asked for inside the frame syncs its writes too.
TEST_F(DirectorTest, AFramesWritesReachTheSaveInOneCommitAtItsEnd) {
  Director* d = Director::getInstance();
  d->setStore(KeyValueStore::open(":memory:"));
  KeyValueStore& store = d->getStore();
  std::vector<std::string> commits;
  // The observer writes down all entries at each commit, so a commit made halfway would show up as
  // a shorter string of its own.
  store.setCommitObserver([&] {
    std::string seen;
    for (const auto& e : store.entries()) seen += e.key + "=" + e.value + " ";
    commits.push_back(seen);
  });
  auto s = std::make_unique<Watched>();
  s->schedule(
      [&](float) {
        // Written as level, coin, step but expected as coin, level, step, since the entries come
        // back in key order. If each flush and the sync committed at once, there would be three
        // strings instead of one.
        store.setIntegerForKey("level", 1);
        store.flush();
        store.setIntegerForKey("coin", 0);
        store.flush();
        store.setIntegerForKey("step", 1330);
        store.sync();
      },
      "develop");
  d->runWithScene(std::move(s));
  d->tick(1.0f / 60);
  EXPECT_EQ(commits, std::vector<std::string>{"coin=0 level=1 step=1330 "});
  // A frame that writes nothing commits nothing.
  d->getRunningScene()->unschedule("develop");
  d->tick(1.0f / 60);
  EXPECT_EQ(commits.size(), 1u);
}

}  // namespace
