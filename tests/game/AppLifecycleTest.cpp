/*
 * Drives the application's launch, background and foreground callbacks directly and checks what
 * reaches a recording host, a recording audio engine and the director. The fixture's base supplies
 * the application and both recorders. Taking calls from a recorder empties it, so each check sees
 * only what happened since the last take, and the order of takes and callbacks matters.
 */
#include "HostedTestBase.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "services/Helper.h"
#include "ui/SceneLayer.h"

namespace {

class AppLifecycleTest : public HostedTestBase {
 protected:
  void SetUp() override {
    HostedTestBase::SetUp();
    engine::Director::getInstance()->getFileUtils().setSearchPaths(
        {std::string(BROODY_SOURCE_DIR) + "/assets"});
  }
  // The reminders left pending by the calls since the last look.
  std::vector<int> pendingReminders() {
    // The calls are replayed in order: a cancel empties the list and a schedule appends its fifth
    // argument, the reminder's number. Cancel, 1, 2, 3, cancel, 1 therefore leaves just 1.
    std::vector<int> pending;
    for (const auto& c : host->takeCalls()) {
      if (c.method == "unscheduleAllLocalNotification") pending.clear();
      if (c.method == "scheduleLocalNotification") pending.push_back(std::get<int>(c.args[4]));
    }
    return pending;
  }
};

TEST_F(AppLifecycleTest, LaunchPicksTheCanvasRunsTheTitleAndCancelsReminders) {
  engine::Director* d = engine::Director::getInstance();
  d->setFrameSize({1080, 2340});
  ASSERT_TRUE(app->applicationDidFinishLaunching());
  // Scaling the frame to 640 wide would give about 1387 high (640 * 2340 / 1080), so 1252 shows
  // that the canvas does not simply follow the frame's shape.
  EXPECT_EQ(d->getVisibleSize(), engine::Size(640, 1252));
  EXPECT_DOUBLE_EQ(d->getAnimationInterval(), 1.0 / 60);
  EXPECT_EQ(d->getRunningScene()->getChildren()[0]->getName(), "DefaultLayer");
  std::vector<std::string> called = methods();
  EXPECT_NE(std::find(called.begin(), called.end(), "unscheduleAllLocalNotification"),
            called.end());
}

TEST_F(AppLifecycleTest, LeavingTwiceLeavesExactlyThreeReminders) {
  app->applicationDidEnterBackground();
  app->applicationDidEnterBackground();
  // Both leaves are read together. Had the second not cancelled first, the list would be 1, 2, 3,
  // 1, 2, 3.
  EXPECT_EQ(pendingReminders(), (std::vector<int>{1, 2, 3}));
  EXPECT_FALSE(engine::Director::getInstance()->isAnimating());
  EXPECT_EQ(audio->calls().back().op, "pause_all");

  app->applicationDidEnterBackground();
  auto calls = host->takeCalls();
  ASSERT_GE(calls.size(), 4u);
  const auto& first = calls[1];
  EXPECT_EQ(first.signature, "(Ljava/lang/String;FZII)V");
  EXPECT_FLOAT_EQ(std::get<float>(first.args[1]), 259200.0f);
  EXPECT_EQ(std::get<bool>(first.args[2]), false);
  EXPECT_EQ(std::get<int>(first.args[3]), 1);
  EXPECT_FLOAT_EQ(std::get<float>(calls[2].args[1]), 1209600.0f);
  EXPECT_FLOAT_EQ(std::get<float>(calls[3].args[1]), 2592000.0f);
}

// The Japanese reminders are marked between their phrases for the game's own
// line breaker; the phone shows them as they are, so they leave unmarked.
TEST_F(AppLifecycleTest, RemindersReachTheHostWithoutPhraseMarks) {
  engine::Application::setDeviceLanguage("ja");
  app->applicationDidEnterBackground();
  // The language is set without an object and could outlast this test, so it goes back before the
  // checks.
  engine::Application::setDeviceLanguage("en");
  // Counted so that the loop cannot pass by finding no reminder at all.
  int reminders = 0;
  for (const auto& c : host->takeCalls()) {
    if (c.method != "scheduleLocalNotification") continue;
    ++reminders;
    const std::string& message = std::get<std::string>(c.args[0]);
    EXPECT_NE(message.find("\xE3\x82"), std::string::npos) << message;  // kana: the Japanese text
    EXPECT_EQ(message.find("\xE2\x80\x8B"), std::string::npos) << message;
  }
  EXPECT_EQ(reminders, 3);
}

// A scene layer that only notes that it was greeted.
class Greeted : public SceneLayer {
 public:
  Greeted() : SceneLayer(Helper::context()) {}
  // Leaves out the base class's own work, so nothing it might do shows up among the recorded
  // calls.
  void enterForeground() override { ++greetings; }
  int greetings = 0;
};

TEST_F(AppLifecycleTest, ReturningGreetsTheNamedSceneLayersUnlessAnAdCoversTheGame) {
  engine::Director* d = engine::Director::getInstance();
  struct Case {
    const char* name;
    bool popup;
    bool greeted;
  };
  const Case cases[] = {{"GameLayer", false, true},       {"MenuLayer", false, true},
                        {"ChangeFoodLayer", false, true}, {"CharaDetailLayer", false, true},
                        {"CharaLayer", false, true},      {"DevelopFoodLayer", false, true},
                        {"FoodDetailLayer", false, true}, {"GameLayer", true, false},
                        {"DefaultLayer", false, false},   {"ShareLayer", false, false},
                        {"ShareImageLayer", false, false}};
  for (const Case& c : cases) {
    auto scene = engine::Scene::create(engine::Director::getInstance()->getResources());
    Greeted* layer = scene->addChild(std::make_unique<Greeted>());
    layer->setName(c.name);
    d->replaceScene(std::move(scene), 0);
    d->tick(0);
    host->answer("existPopupAd", c.popup ? "true" : "false");
    app->applicationDidEnterBackground();
    // Drops what the leave recorded, so the checks below see the return alone.
    audio->takeCalls();
    host->takeCalls();
    app->applicationWillEnterForeground();
    EXPECT_EQ(layer->greetings, c.greeted ? 1 : 0) << c.name;
    // A greeted layer may leave no audio call, and back() on an empty list is undefined. Exactly
    // one of the two is expected: a greeting, or audio resumed by the application, as for
    // GameLayer under a pop-up.
    bool resumed = !audio->calls().empty() && audio->calls().back().op == "resume_all";
    EXPECT_EQ(resumed, !c.greeted) << c.name;
    std::vector<std::string> called = methods();
    EXPECT_EQ(called.back(), "getRemoteConfig") << c.name;
    EXPECT_TRUE(d->isAnimating());
  }
}

}  // namespace
