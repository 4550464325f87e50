#include "engine/Director.h"

#include <algorithm>
#include <optional>

#include "engine/AudioEngine.h"
#include "engine/ImagesToDraw.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/RecordingAudioEngine.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/SystemRuntime.h"
#include "engine/TextMetrics.h"

namespace engine {

namespace {
Director* g_director = nullptr;
}

Director* Director::getInstance() {
  if (!g_director) g_director = new Director();
  return g_director;
}

void Director::resetInstance() {
  Director* old = g_director;
  if (!old) return;
  // Keep the instance reachable while its nodes are destroyed: their
  // destructors unregister from its services.
  delete old;
  g_director = nullptr;
}

Director::Director() : services_(std::make_shared<FrameServices>()) {}

Director::~Director() {
  // Nodes go while the services still exist, and the retired ones last, since destroying a tree
  // may still use them.
  notification_.reset();
  transition_.next.reset();
  running_.reset();
  services_->clearRetired();
}

void Director::enterTree(Node& root) {
  root.setFrameServices(services_);
  root.onEnter();
}

void Director::runWithScene(std::unique_ptr<Scene> scene) {
  if (!scene) return;
  if (running_) {
    // Only the first scene enters at once; a later one goes through a zero-length transition and
    // enters in stepTransition.
    replaceScene(std::move(scene), 0);
    return;
  }
  prepareImages(*scene);
  enterScene(std::move(scene));
}

void Director::replaceScene(std::unique_ptr<Scene> scene, float fadeSeconds) {
  if (!scene) return;
  prepareImages(*scene);
  transition_.active = true;
  transition_.duration = std::max(0.0f, fadeSeconds);
  transition_.elapsed = 0;
  transition_.swapped = false;
  // A scene still waiting from an earlier call is destroyed here without ever entering, and the
  // fade starts over from zero.
  transition_.next = std::move(scene);
}

void Director::prepareImages(Node& root) {
  // Only a renderer that draws every frame is sure to draw them soon.
  if (!renderer_ || drawing_ != Drawing::EveryFrame) return;
  for (const std::string& path : imagesToDraw(root)) renderer_->prepareImage(path, getLetterbox());
}

void Director::enterScene(std::unique_ptr<Scene> scene) {
  // Claims hold raw pointers to nodes of the leaving scene, so they go before it does.
  services_->events.cancelAll();
  if (running_) {
    running_->onExit();
    // Retired rather than destroyed, so the old nodes live until clearRetired runs.
    services_->retire(std::move(running_));
  }
  running_ = std::move(scene);
  enterTree(*running_);
}

uint8_t Director::getFadeAlpha() const {
  if (!transition_.active || transition_.duration <= 0) return 0;
  float half = transition_.duration * 0.5f;
  float t = transition_.elapsed;
  // Rises to black at the midpoint and falls again: with a duration of 1, both 0.25 and 0.75 give
  // k = 0.5 and alpha 128.
  float k = t < half ? t / half : 1.0f - (t - half) / half;
  k = std::clamp(k, 0.0f, 1.0f);
  return static_cast<uint8_t>(k * 255.0f + 0.5f);
}

void Director::stepTransition(float dt) {
  if (!transition_.active) return;
  transition_.elapsed += dt;
  float half = transition_.duration * 0.5f;
  // The swap happens at the darkest point. A zero duration makes half zero, so swap and finish
  // fall in the same tick, as they do when one long dt covers the whole fade.
  if (!transition_.swapped && transition_.elapsed >= half) {
    transition_.swapped = true;
    enterScene(std::move(transition_.next));
  }
  if (transition_.elapsed >= transition_.duration) {
    transition_.active = false;
    transition_.elapsed = 0;
  }
}

void Director::setDesignResolutionSize(float width, float height) {
  resources_.setCanvasSize(Size(width, height));
}

Vec2 Director::convertFramePointToCanvas(Vec2 pixels) const {
  Letterbox box = getLetterbox();
  // No usable letterbox yet, and toCanvas has no meaningful scale to work with.
  if (box.scale <= 0) return {0, 0};
  return box.toCanvas(pixels);
}

void Director::queueTouchBegan(int id, Vec2 p) {
  queueInput(InputEvent::touch(InputEvent::Kind::TouchBegan, id, p));
}
void Director::queueTouchMoved(int id, Vec2 p) {
  queueInput(InputEvent::touch(InputEvent::Kind::TouchMoved, id, p));
}
void Director::queueTouchEnded(int id, Vec2 p) {
  queueInput(InputEvent::touch(InputEvent::Kind::TouchEnded, id, p));
}
void Director::queueTouchCancelled(int id, Vec2 p) {
  queueInput(InputEvent::touch(InputEvent::Kind::TouchCancelled, id, p));
}

void Director::queueKey(KeyCode key, bool pressed) {
  queueInput(InputEvent::keyEvent(key, pressed));
}

void Director::queueAcceleration(const Acceleration& a) {
  queueInput(InputEvent::tilt(a));
}

void Director::dispatchInput() {
  std::deque<InputEvent> events;
  events.swap(input_);
  // During a fade the player's input goes nowhere.
  if (transition_.active) return;
  EventDispatcher& dispatcher = services_->events;
  for (const InputEvent& e : events) {
    Scene* scene = running_.get();
    switch (e.kind) {
      case InputEvent::Kind::TouchBegan:
        dispatcher.touchBegan(scene, e.id, e.location, notification_.get());
        break;
      case InputEvent::Kind::TouchMoved:
        dispatcher.touchMoved(e.id, e.location);
        break;
      case InputEvent::Kind::TouchEnded:
        dispatcher.touchEnded(e.id, e.location);
        break;
      case InputEvent::Kind::TouchCancelled:
        dispatcher.touchCancelled(e.id, e.location);
        break;
      case InputEvent::Kind::KeyDown:
        dispatcher.keyPressed(scene, e.key);
        break;
      case InputEvent::Kind::KeyUp:
        dispatcher.keyReleased(scene, e.key);
        break;
      case InputEvent::Kind::Tilt:
        dispatcher.acceleration(scene, e.acceleration);
        break;
      case InputEvent::Kind::Wheel:
        dispatcher.wheel(scene, e.location, e.drag, notification_.get());
        break;
    }
    // A scene change asked for by a handler starts a fade: the rest is dropped.
    if (transition_.active) break;
  }
}

void Director::tick(float dt) {
  if (!animating_) return;
  ++frames_;
  {
    // A frame is the game's unit of change: whatever its taps, timers,
    // actions and finished captures save reaches the file in one commit at
    // its end, so a kill at any moment leaves the save as it stood after
    // some whole frame, never with half of an action (the perfume developed,
    // its price not yet paid). The host's callbacks queued since the last
    // frame run first, inside it.
    std::optional<KeyValueStore::Batch> frame;
    if (store_) frame.emplace(*store_);
    mainThread_.drain();
    reportCaptures();
    dispatchInput();
    bool frozen = transition_.active && !transition_.swapped;
    if (!frozen) {
      services_->scheduler.tick(dt);
      services_->actions.tick(dt);
    }
    stepTransition(dt);
    services_->clearRetired();
  }
  drawFrame();
}

void Director::reportCaptures() {
  // Captures drawn last frame report now, on a later frame than the request.
  std::vector<Capture> finished;
  for (auto it = captures_.begin(); it != captures_.end();) {
    if (it->drawn) {
      finished.push_back(std::move(*it));
      it = captures_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& c : finished)
    if (c.done) c.done(c.ok, c.path);
}

void Director::drawFrame() {
  if (!renderer_) {
    for (auto& c : captures_) {
      c.drawn = true;
      c.ok = false;
    }
    return;
  }
  bool waited =
      std::any_of(captures_.begin(), captures_.end(), [](const Capture& c) { return !c.drawn; });
  if (drawing_ == Drawing::ForCapturesOnly && !waited) return;
  renderer_->beginFrame(getLetterbox());
  if (running_) {
    DrawContext root;
    root.renderer = renderer_;
    running_->visit(root);
  }
  uint8_t fade = getFadeAlpha();
  if (fade > 0) {
    Size canvas = resources_.getCanvasSize();
    float w = canvas.width, h = canvas.height;
    renderer_->drawTriangles({{0, 0}, {w, 0}, {0, h}, {w, 0}, {w, h}, {0, h}}, {0, 0, 0, fade});
  }
  // A picture is the game's own frame, as a phone's capture of its GL view
  // is: the host's ads and notices are views above it and never in it.
  for (auto& c : captures_) {
    if (c.drawn) continue;
    c.drawn = true;
    c.ok = renderer_->capture(c.path);
  }
  if (notification_) {
    // The host's banners sit partly in the letterbox bands.
    renderer_->drawOverBands();
    DrawContext root;
    root.renderer = renderer_;
    notification_->visit(root);
  }
  renderer_->endFrame();
}

void Director::captureScreen(const std::string& path, CaptureDone done) {
  captures_.push_back({path, std::move(done), false, false});
}

void Director::setNotificationNode(std::unique_ptr<Node> node) {
  // The old node leaves before the new one enters; passing null just removes it.
  if (notification_) {
    notification_->onExit();
    services_->retire(std::move(notification_));
  }
  notification_ = std::move(node);
  if (!notification_) return;
  prepareImages(*notification_);
  enterTree(*notification_);
}

void Director::setRenderer(Renderer* renderer, Drawing drawing) {
  renderer_ = renderer;
  drawing_ = drawing;
  resources_.getImageSizeCache().setRenderer(renderer);
}

void Director::setTextMetrics(std::unique_ptr<TextMetrics> metrics) {
  resources_.setTextMetrics(std::move(metrics));
}

void Director::setAudioEngine(std::unique_ptr<AudioEngine> audio) {
  audio_ = std::move(audio);
}

AudioEngine& Director::getAudioEngine() {
  if (!audio_) audio_ = std::make_unique<RecordingAudioEngine>();
  return *audio_;
}

void Director::setRuntime(std::unique_ptr<Runtime> runtime) {
  runtime_ = std::move(runtime);
}

Runtime& Director::getRuntime() {
  if (!runtime_) runtime_ = std::make_unique<SystemRuntime>();
  return *runtime_;
}

void Director::setStore(std::unique_ptr<KeyValueStore> store) {
  store_ = std::move(store);
}

KeyValueStore& Director::getStore() {
  if (!store_) store_ = KeyValueStore::open(":memory:");
  return *store_;
}

}  // namespace engine
