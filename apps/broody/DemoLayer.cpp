/*
 * Builds the demo's node tree once in init, then lets input listeners and the per-frame update
 * change it. Taps pass through eggAt to tapped, which saves the new count and starts a wobble that
 * update plays out over the following frames. The pointers kept in members refer to children of
 * this layer and do not own them. The tap count lives in the Director's store, while the back
 * count lasts only as long as the layer.
 */
#include "DemoLayer.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <string>

#include "engine/AccelerationListener.h"
#include "engine/Application.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "engine/KeyboardListener.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TouchListener.h"

using namespace engine;

namespace {
constexpr const char* kFont = "/system/fonts/DroidSans.ttf";
constexpr float kWobbleSeconds = 0.4f;
}  // namespace

std::unique_ptr<Scene> DemoLayer::createScene() {
  auto layer = std::make_unique<DemoLayer>();
  // A failed init drops the half-built layer here, so callers get either a complete scene or null.
  if (!layer->init()) return nullptr;
  auto scene = Scene::create();
  scene->addChild(std::move(layer));
  return scene;
}

bool DemoLayer::init() {
  setName("DemoLayer");
  Director* d = Director::getInstance();
  Size size = d->getVisibleSize();
  setContentSize(size);
  // Negative z-orders put the sky behind the meadow and both behind the pictures at 0 and 1; the
  // panel and the texts use 2 to stay in front.
  addChild(LayerColor::create({110, 170, 230, 255}, size.width, size.height), -2, "sky");
  addChild(LayerColor::create({96, 170, 80, 255}, size.width, 300), -1, "meadow");

  cloud_ = addChild(Sprite::create("cloud.png"), 0, "cloud");
  star_ = addChild(Sprite::create("star.png"), 0, "star");
  // Checked before the first use: a picture that cannot be loaded makes init fail, and the members
  // are used unchecked from then on.
  if (!cloud_ || !star_) return false;
  cloud_->setPosition(size.width * 0.3f, size.height - 150);
  star_->setPosition(size.width - 90, size.height - 120);

  const Color3B tints[] = {{255, 255, 255}, {255, 200, 220}, {200, 230, 255}};
  for (int i = 0; i < 3; ++i) {
    Sprite* egg = addChild(Sprite::create("egg.png"), 1, "egg" + std::to_string(i + 1));
    if (!egg) return false;
    // On a canvas 640 wide the eggs stand at x = 160, 320 and 480.
    egg->setPosition(size.width * (i + 1) / 4, 200);
    egg->setColor(tints[i]);
    egg->setFlippedX(i == 1);
    eggs_.push_back(egg);
  }

  LayerColor* panel =
      addChild(LayerColor::create({255, 255, 255, 160}, size.width - 80, 190), 2, "panel");
  panel_ = panel;
  panel->setPosition(40, size.height - 420);
  Label* title = panel->addChild(Label::createWithSystemFont("Broody engine demo", kFont, 40));
  title->setTextColor({40, 40, 60, 255});
  title->setPosition(panel->getContentSize().width / 2, 150);
  Label* hint = panel->addChild(Label::createWithSystemFont(
      "たまごをタップしてね。\n矢印キーで雲が動きます。", kFont, 24,
      Size(panel->getContentSize().width - 40, 0), TextHAlignment::Center));
  hint->setTextColor({40, 40, 60, 255});
  hint->setPosition(panel->getContentSize().width / 2, 80);
  counter_ = addChild(Label::createWithSystemFont("", kFont, 28), 2, "counter");
  counter_->setPosition(size.width / 2, 340);
  // showCounts writes through counter_, so the label has to exist first; the same goes for
  // showClock and clock_.
  showCounts();
  clock_ = addChild(Label::createWithSystemFont("", kFont, 24), 2, "clock");
  clock_->setPosition(size.width / 2, 385);
  showClock();
  std::string device = Application::getCurrentLanguageCode() + " · " +
                       (Application::getTargetPlatform() == Platform::IOS ? "ios" : "android") +
                       " · lucky " + std::to_string(d->getRuntime().random() % 100);
  addChild(Label::createWithSystemFont(device, kFont, 24), 2, "device")
      ->setPosition(size.width / 2, 425);

  auto touches = TouchListener::create();
  touches->setSwallowTouches(true);
  // A touch is claimed only if it begins on an egg. The egg is looked up again at the end, so
  // sliding off cancels the tap, and sliding onto another egg counts for that one.
  touches->onTouchBegan = [this](Touch* t) { return eggAt(t->getLocation()) != nullptr; };
  touches->onTouchEnded = [this](Touch* t) {
    if (Sprite* egg = eggAt(t->getLocation())) tapped(egg);
  };
  addEventListener(std::move(touches));
  auto keys = KeyboardListener::create();
  keys->onKeyReleased = [this](KeyCode key) {
    if (key != KeyCode::Back) return;
    ++backs_;
    panel_->setVisible(!panel_->isVisible());
    showCounts();
  };
  addEventListener(std::move(keys));
  addEventListener(AccelerationListener::create([this, size](const Acceleration& a) {
    // Each reading shifts the cloud by 8 units per unit of tilt, so a.x = 0.5 moves it 4; the
    // clamp keeps its position within the canvas width.
    float x = cloud_->getPositionX() + static_cast<float>(a.x) * 8;
    cloud_->setPositionX(std::clamp(x, 0.0f, size.width));
  }));
  scheduleUpdate();
  return true;
}

// Tests bounding boxes, so an egg's transparent corners count as hits too. The point is converted
// into this layer's space, where the eggs' boxes are. Null means that no egg was hit.
Sprite* DemoLayer::eggAt(Vec2 p) const {
  for (Sprite* egg : eggs_)
    if (egg->getBoundingBox().containsPoint(convertToNodeSpace(p))) return egg;
  return nullptr;
}

void DemoLayer::tapped(Sprite* egg) {
  Director* d = Director::getInstance();
  KeyValueStore& store = d->getStore();
  // The count is stored before showCounts runs, because the label reads it back from the store.
  store.setIntegerForKey(kTapsKey, store.getIntegerForKey(kTapsKey, 0) + 1);
  store.flush();
  d->getAudioEngine().play2d("tap.wav", false, 0.8f);
  // Only the egg in wobbling_ is animated, so one interrupted in mid-wobble would stay tilted
  // without this reset. Tapping the same egg again restarts its wobble.
  if (wobbling_) wobbling_->setRotation(0);
  wobbling_ = egg;
  wobble_ = 0;
  showCounts();
}

void DemoLayer::showCounts() {
  int taps = Director::getInstance()->getStore().getIntegerForKey(kTapsKey, 0);
  counter_->setString("taps " + std::to_string(taps) + "   back " + std::to_string(backs_));
}

void DemoLayer::showClock() {
  std::tm local = Runtime::localTime(Director::getInstance()->getRuntime().now());
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  clock_->setString(text);
}

void DemoLayer::update(float dt) {
  showClock();
  // A full turn takes 4 seconds; fmod keeps the angle from growing without end.
  star_->setRotation(std::fmod(star_->getRotation() + 90 * dt, 360.0f));
  if (!wobbling_) return;
  wobble_ += dt;
  // The last step sets the egg exactly upright, since a frame rarely falls on the very end of the
  // wobble.
  if (wobble_ >= kWobbleSeconds) {
    wobbling_->setRotation(0);
    wobbling_ = nullptr;
    return;
  }
  // The swing starts at up to 12 degrees and shrinks linearly. At 0.2 s, k is 0.5 and the angle is
  // 6 * sin(8), about 5.9 degrees.
  float k = 1 - wobble_ / kWobbleSeconds;
  wobbling_->setRotation(12 * k * std::sin(wobble_ * 40));
}
