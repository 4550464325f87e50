// Building the field: its parts in the order they are built (sky, ground,
// curtain, please-wait band, hanging perfume, menus, tutorial arrow, slots
// restored from the save, movie offer, new-app notice); and the touches.
#include "scenes/field/GameLayer.h"

#include <string>
#include <string_view>
#include <utility>

#include "engine/AccelerationListener.h"
#include "engine/Director.h"
#include "engine/KeyboardListener.h"
#include "engine/Sprite.h"
#include "services/Helper.h"
#include "services/TutorialStep.h"
#include "ui/InputRouting.h"

// Null during a transition, without a scene, or when the first child is some other layer. The
// class name is compared before the cast because the static_cast itself checks nothing.
GameLayer* GameLayer::running(engine::Director& director) {
  engine::Director* d = &director;
  engine::Scene* scene = d->getRunningScene();
  if (d->isInTransition() || !scene || scene->getChildrenCount() == 0) return nullptr;
  // The field's scene holds the field layer first, as sceneWithInt makes it.
  engine::Node* held = scene->getChildren().front().get();
  return std::string_view(held->className()) == "GameLayer" ? static_cast<GameLayer*>(held)
                                                            : nullptr;
}

std::unique_ptr<engine::Scene> GameLayer::sceneWithInt(const GameContext& context, int background) {
  auto scene = engine::Scene::create(context.resources());
  auto layer = createWithInt(context, background);
  if (!layer) return nullptr;
  scene->addChild(std::move(layer));
  return scene;
}

std::unique_ptr<GameLayer> GameLayer::createScene(const GameContext& context) {
  return std::make_unique<GameLayer>(context);
}

// createScene() only constructs the layer; the setup happens in initWithInt(), whose null result
// drops the half-built layer here and makes sceneWithInt() return null too.
std::unique_ptr<GameLayer> GameLayer::createWithInt(const GameContext& context, int background) {
  auto layer = createScene(context);
  if (!layer || !layer->initWithInt(background)) return nullptr;
  return layer;
}

// The number passed in is ignored: the ground picture comes from the saved background. Returning
// this is what createWithInt() reads as success.
GameLayer* GameLayer::initWithInt(int) {
  setName("GameLayer");
  resetIdle();
  context().sound().playBGM();
  bottomBlank_ = context().metrics().getDownBlank();
  // Made before the visible parts, because they are built from its tutorial step and its perfume.
  sim_ = std::make_unique<FieldSimulation>(context(), bottomBlank_);
  sim_->setListener(this);
  if (sim_->step() >= tutorial::kEnd) context().host().registerRemoteNotification();

  visible_ = context().canvas();
  topBlank_ = context().metrics().getUpBlank();
  adjustY_ = context().metrics().getAdjustY();

  sky_.build(context(), this, visible_, adjustY_);
  if (auto ground = engine::Sprite::create(
          context().resources(),
          "ground" + std::to_string(context().saved().getBackground()) + ".png")) {
    ground->setAnchorPoint({0, 0});
    ground->setPosition(0, 0);
    addChild(std::move(ground), 0);
  }
  // Needs the sky built first, for the local time in sky_.now(); the perfume below in turn hangs
  // on this curtain's node.
  curtain_.build(context(), this, visible_, topBlank_, sky_.now(), sim_->step() >= tutorial::kEnd,
                 [this](engine::Node* s) { camera_pushed(s); });
  pleaseWait_.build(context(), this, visible_, bottomBlank_, sim_->food());
  perfume_.build(context(), curtain_.node(), visible_, adjustY_, sim_->food());
  menus_.build(
      context(), this, visible_, bottomBlank_, sim_->step() >= tutorial::kEnd,
      [this](engine::Node* s) { selectMenu(s); }, [this](engine::Node* s) { selectMiniMenu(s); });
  tutorial_.build(this, sim_.get(), bottomBlank_);
  checkBadge();
  badgeRefreshed_ = true;
  // Comes before restore(), which already reports the look of each occupied slot to this layer as
  // the listener; draw() follows once the places and states are known.
  slots_.build(context(), this, sim_.get());
  // Every occupied slot comes back at a random place, in its saved state.
  sim_->restore();
  slots_.draw();
  movie_.build(
      context(), this, visible_, bottomBlank_, [this](engine::Node* s) { movie_button_pushed(s); },
      [this](engine::Node* s) { movie_close_pushed(s); });
  notice_.build(context(), this, visible_, bottomBlank_, sim_->step() >= tutorial::kEnd,
                [this](engine::Node* s) { newapp_button_pushed(s); });
  listen();

  scheduleUpdate();
  // Runs once a second, beside the per-frame update scheduled above.
  schedule([this](float dt) { updateInfo(dt); }, "updateInfo", 1.0f);

  context().host().showFooterAd();
  context().host().hideRectangleAd();
  context().host().retryLoadFooterAd();
  context().host().retryLoadRewardAd();
  context().host().retryLoadBigBannerAd();
  return this;
}

void GameLayer::listen() {
  ui::routeTouches(this);
  addEventListener(engine::AccelerationListener::create(
      [this](const engine::Acceleration& a) { onAcceleration(a); }));
  auto keys = engine::KeyboardListener::create();
  // The handler is set before the listener is moved into the layer, since keys is empty
  // afterwards.
  keys->onKeyPressed = [this](engine::KeyCode key) { onKeyPressed(key); };
  addEventListener(std::move(keys));
}

void GameLayer::checkBadge() {
  menus_.refreshBadges();
}

void GameLayer::setNewAppContent() {
  notice_.fill();
}

bool GameLayer::isWindowExist() const {
  return getModal() != nullptr || notice_.isOpen();
}

// Keeps at most one touch waiting: while pending_ is filled, or a dialog or the notice is open, a
// new touch is not recorded. The answer is true in every case, even in lessons that take no field
// taps, and the idle count restarts each time.
bool GameLayer::onTouchBegan(engine::Touch* touch) {
  resetIdle();
  if (!FieldTutorial::takesFieldTaps(sim_->step())) return true;
  if (!isWindowExist() && !pending_) pending_ = *touch;
  return true;
}

void GameLayer::onTouchMoved(engine::Touch* touch) {
  followPendingTouch(touch);
  // A moving finger counts as a fresh touch once pending_ is empty again, so one drag can supply
  // several taps. While pending_ is still filled this call records nothing, and the line above has
  // already moved the waiting point.
  onTouchBegan(touch);
}

void GameLayer::onTouchEnded(engine::Touch* touch) {
  // Lifting the finger updates the waiting touch but does not clear it, so a tap that begins and
  // ends between two frames is still there to be used. A cancelled touch is treated the same way.
  followPendingTouch(touch);
  resetIdle();
}

void GameLayer::onTouchCancelled(engine::Touch* touch) {
  followPendingTouch(touch);
  resetIdle();
}

void GameLayer::followPendingTouch(const engine::Touch* touch) {
  // Matching the id keeps a second finger from dragging the first one's point away.
  if (pending_ && pending_->getId() == touch->getId()) pending_->moveTo(touch->getLocation());
}
