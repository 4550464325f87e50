#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Acceleration.h"
#include "engine/FrameServices.h"
#include "engine/Geometry.h"
#include "engine/InputEvent.h"
#include "engine/KeyCode.h"
#include "engine/Letterbox.h"
#include "engine/MainThreadQueue.h"
#include "engine/Resources.h"

namespace engine {

class AudioEngine;
class KeyValueStore;
class Node;
class Renderer;
class Runtime;
class Scene;
class TextMetrics;

// Runs one scene at a time and the frame, and owns the engine's services.
//
// A frame (tick) runs in fixed phases: work posted from other threads (the
// main-thread queue), then queued input in order, then scheduled
// updates and callbacks, then actions, then the scene transition, then the
// deletion of nodes removed during the frame, then drawing (when there is a
// renderer).
//
// The director is the top of the engine: it hands the nodes of the trees it
// runs their frame services (through the tree's root), hands whoever builds
// nodes its Resources, and hands the renderer the letterbox it draws into;
// nothing below reaches back up to it.
class Director {
 public:
  static Director* getInstance();
  // Tears the director and its services down and starts a fresh one (tests).
  static void resetInstance();
  ~Director();

  // Scenes. replaceScene fades through black over `fadeSeconds`; during the
  // fade input is ignored and the old scene is frozen; the new scene is
  // entered at the midpoint. Zero replaces at the next frame without a fade.
  // Either way the renderer is asked at once to get the new scene's pictures
  // ready (Renderer::prepareImage), and so for a new notification node.
  void runWithScene(std::unique_ptr<Scene> scene);
  void replaceScene(std::unique_ptr<Scene> scene, float fadeSeconds = 0.3f);
  Scene* getRunningScene() const { return running_.get(); }
  bool isInTransition() const { return transition_.active; }
  // Black overlay alpha of the fade now, 0..255 (0 when no fade runs).
  uint8_t getFadeAlpha() const;

  // The design canvas (always shown whole, scaled uniformly, black bars where
  // the frame's shape differs) and the device frame in pixels.
  void setFrameSize(Size pixels) { frame_ = pixels; }
  Size getFrameSize() const { return frame_; }
  void setDesignResolutionSize(float width, float height);
  Size getVisibleSize() const { return resources_.getCanvasSize(); }
  Size getWinSize() const { return resources_.getCanvasSize(); }
  Vec2 getVisibleOrigin() const { return {0, 0}; }
  // How the canvas sits in the frame: the one place the letterbox is worked
  // out, for the renderer, the input backends and the game's screen metrics.
  Letterbox getLetterbox() const { return Letterbox::fit(getVisibleSize(), frame_); }
  // Pixels per canvas unit and the letterbox rectangle in frame pixels.
  float getContentScale() const { return getLetterbox().scale; }
  Rect getViewportInPixels() const { return getLetterbox().viewport; }
  // A point in frame pixels (origin top-left, y down) to canvas units.
  Vec2 convertFramePointToCanvas(Vec2 pixels) const;

  void setAnimationInterval(double seconds) { interval_ = seconds; }
  double getAnimationInterval() const { return interval_; }
  void startAnimation() { animating_ = true; }
  void stopAnimation() { animating_ = false; }
  bool isAnimating() const { return animating_; }
  void setDisplayStats(bool on) { stats_ = on; }
  bool isDisplayStats() const { return stats_; }
  uint64_t getTotalFrames() const { return frames_; }

  // One frame of dt seconds. Does nothing while the animation is stopped.
  void tick(float dt);

  // Input, delivered in order at the start of the next frame. Touch
  // locations are canvas coordinates.
  void queueInput(const InputEvent& event) { input_.push_back(event); }
  void queueTouchBegan(int id, Vec2 location);
  void queueTouchMoved(int id, Vec2 location);
  void queueTouchEnded(int id, Vec2 location);
  void queueTouchCancelled(int id, Vec2 location);
  void queueKey(KeyCode key, bool pressed);
  void queueAcceleration(const Acceleration& a);

  // Screen capture. Asks for a PNG of the next frame drawn, as it is on the
  // screen then: the canvas at the design resolution in effect when that
  // frame is drawn, one pixel per canvas unit (a design resolution widened to
  // a tall screen's shape gives a picture of that shape, bands and all),
  // with the fade over it but not the notification node (the host's ads and
  // notices are never in the player's pictures). Asked for during a
  // frame, it is that frame; asked for between frames, the next one.
  //
  // `done` runs at the start of a later frame, never inside the request,
  // with whether the file was written and the path asked for. A file that
  // cannot be written, and a frame with no renderer to draw it, report
  // false; a PNG that is not complete on disk never reports true. Captures
  // asked for together are taken from the same frame and report in the
  // order asked.
  using CaptureDone = std::function<void(bool written, const std::string& path)>;
  void captureScreen(const std::string& path, CaptureDone done);

  // A node drawn above everything, fade included: what a host paints over the
  // game (its ad banners, on the desktop). It runs its schedules and actions
  // like a scene, may draw over the letterbox bands, and is offered touches
  // before the scene (keys and tilts go to the scene only).
  void setNotificationNode(std::unique_ptr<Node> node);
  Node* getNotificationNode() const { return notification_.get(); }

  // Work from other threads, run at the start of the next frame.
  MainThreadQueue& getMainThreadQueue() { return mainThread_; }

  // Services.
  Scheduler& getScheduler() { return services_->scheduler; }
  ActionManager& getActionManager() { return services_->actions; }
  EventDispatcher& getEventDispatcher() { return services_->events; }
  // What nodes are made with: files, image sizes, sprite frames, text
  // metrics and the canvas size (also in every tree's frame services).
  Resources& getResources() { return resources_; }
  FileUtils& getFileUtils() { return resources_.getFileUtils(); }
  ImageSizeCache& getImageSizeCache() { return resources_.getImageSizeCache(); }
  SpriteFrameCache& getSpriteFrameCache() { return resources_.getSpriteFrameCache(); }
  // How often a set renderer draws: every frame (play in a window), or only
  // the frames a capture waits for (scripts and the headless demo, which look
  // at pixels now and then and would spend most of their time drawing).
  enum class Drawing { EveryFrame, ForCapturesOnly };
  void setRenderer(Renderer* renderer, Drawing drawing = Drawing::EveryFrame);
  Renderer* getRenderer() const { return renderer_; }
  void setTextMetrics(std::unique_ptr<TextMetrics> metrics);
  TextMetrics& getTextMetrics() { return resources_.getTextMetrics(); }
  void setAudioEngine(std::unique_ptr<AudioEngine> audio);
  AudioEngine& getAudioEngine();
  void setRuntime(std::unique_ptr<Runtime> runtime);
  Runtime& getRuntime();
  void setStore(std::unique_ptr<KeyValueStore> store);
  // Opens an in-memory store when none was set.
  KeyValueStore& getStore();
  bool hasStore() const { return store_ != nullptr; }

 private:
  Director();
  void reportCaptures();
  void dispatchInput();
  void stepTransition(float dt);
  void drawFrame();
  void enterScene(std::unique_ptr<Scene> scene);
  void enterTree(Node& root);
  // Has the renderer get the pictures this tree will draw ready before it
  // first shows: a scene coming in decodes them while the fade runs instead
  // of in the frame it appears.
  void prepareImages(Node& root);

  struct Transition {
    bool active = false;
    float duration = 0;
    float elapsed = 0;
    bool swapped = false;
    std::unique_ptr<Scene> next;
  };
  struct Capture {
    std::string path;
    CaptureDone done;
    bool drawn = false;
    bool ok = false;
  };

  std::shared_ptr<FrameServices> services_;
  MainThreadQueue mainThread_;
  Resources resources_;
  Renderer* renderer_ = nullptr;
  std::unique_ptr<AudioEngine> audio_;
  std::unique_ptr<Runtime> runtime_;
  std::unique_ptr<KeyValueStore> store_;

  std::unique_ptr<Scene> running_;
  std::unique_ptr<Node> notification_;
  Transition transition_;
  std::deque<InputEvent> input_;
  std::vector<Capture> captures_;
  Size frame_{640, 1136};
  double interval_ = 1.0 / 60;
  bool animating_ = true;
  bool stats_ = false;
  Drawing drawing_ = Drawing::EveryFrame;
  uint64_t frames_ = 0;
};

}  // namespace engine
