#include "app/AppDelegate.h"

#include "app/DefaultLayer.h"
#include "app/SaveNotice.h"
#include "bridge/HostBridge.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "engine/Scene.h"
#include "ui/SceneLayer.h"

namespace {

struct Reminder {
  int id;
  const char* key;
  float delay;
};

// Three reminders wait while the app is away: 3 days, 2 weeks, a month.
constexpr Reminder kReminders[] = {
    {1, "PlayAgain3Day", 259200.0f},
    {2, "PlayAgain2Week", 1209600.0f},
    {3, "PlayAgain1Month", 2592000.0f},
};

// The scene layers that show the resume dialog when the app comes back.
constexpr const char* kForegroundLayers[] = {"GameLayer",        "MenuLayer",  "ChangeFoodLayer",
                                             "CharaDetailLayer", "CharaLayer", "DevelopFoodLayer",
                                             "FoodDetailLayer"};

// Over whatever a host draws in the notification node.
constexpr int kSaveNoticeZ = 100;

}  // namespace

AppDelegate::AppDelegate(std::unique_ptr<HostChannel> host) : host_(std::move(host)) {
  if (host_) HostBridge::install(*host_);
}

AppDelegate::~AppDelegate() {
  if (host_) HostBridge::remove(*host_);
  engine::Director::getInstance()->getAudioEngine().end();
}

AppDelegate* AppDelegate::current() {
  return dynamic_cast<AppDelegate*>(engine::Application::getInstance());
}

float AppDelegate::designHeightForFrame(engine::Size frame) {
  // The ratio is taken in double precision so that a frame of exactly 1.8 or
  // 1.9 lands in its own band (in single precision both round just below).
  // NaN compares with nothing and falls through to the smallest canvas.
  double ratio = static_cast<double>(frame.height) / static_cast<double>(frame.width);
  if (ratio >= 1.9) return 1252;
  if (ratio >= 1.8) return 1194;
  if (ratio >= 1.7) return 1136;
  if (ratio >= 1.6) return 1066;
  return 960;
}

bool AppDelegate::applicationDidFinishLaunching() {
  engine::Director* d = engine::Director::getInstance();
  // The launch, like a frame, saves what it changes in one commit.
  engine::KeyValueStore::Batch launch(d->getStore());
  d->setDisplayStats(false);
  d->setAnimationInterval(1.0 / 60);
  d->setDesignResolutionSize(640, designHeightForFrame(d->getFrameSize()));
  context_.emplace(*d, GameTexts::forProcess(), host_.get());
  const GameContext& context = *context_;
  d->runWithScene(DefaultLayer::createScene(context));
  // The save's notice stands over every scene: in the notification node, or
  // beside what a host already shows there.
  if (engine::Node* top = d->getNotificationNode()) {
    top->addChild(SaveNotice::create(context), kSaveNoticeZ);
  } else {
    d->setNotificationNode(SaveNotice::create(context));
  }
  context.host().unscheduleAllLocalNotification();
  return true;
}

void AppDelegate::applicationDidEnterBackground() {
  const GameContext context = gameContext();
  engine::KeyValueStore& store = context.store();
  engine::KeyValueStore::Batch leaving(store);
  context.director().stopAnimation();
  // A phone may end a game in the background without a word: the save goes
  // to the disk as this step ends, not at the next checkpoint.
  store.sync();
  context.sound().pauseAllSound();
  GameHost host = context.host();
  host.unscheduleAllLocalNotification();
  for (const Reminder& r : kReminders)
    host.scheduleLocalNotification(context.text(r.key), r.delay, false, 1, r.id);
}

void AppDelegate::applicationWillEnterForeground() {
  const GameContext context = gameContext();
  engine::Director* d = &context.director();
  engine::KeyValueStore::Batch returning(d->getStore());
  d->startAnimation();
  GameHost host = context.host();
  host.unscheduleAllLocalNotification();
  SceneLayer* layer = nullptr;
  if (engine::Scene* scene = d->getRunningScene(); scene && scene->getChildrenCount() > 0) {
    engine::Node* first = scene->getChildren().front().get();
    for (const char* name : kForegroundLayers) {
      if (first->getName() == name) {
        layer = dynamic_cast<SceneLayer*>(first);
        break;
      }
    }
  }
  if (!layer || host.existPopupAd()) {
    context.sound().resumeAllSound();
  } else {
    // The resume dialog keeps the sound paused until the player closes it.
    layer->enterForeground();
  }
  host.getRemoteConfig();
}

GameContext AppDelegate::gameContext() const {
  // Before the launch (a host that signals a step first) the running
  // director's, with the same texts and host.
  if (context_) return *context_;
  return GameContext(*engine::Director::getInstance(), GameTexts::forProcess(), host_.get());
}
