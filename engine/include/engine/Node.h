#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Color.h"
#include "engine/Geometry.h"

namespace engine {

class Action;
class ActionManager;
class EventListener;
class FrameServices;
class Renderer;
class Resources;
class Scheduler;

// What a node needs from its parent while the tree is drawn.
struct DrawContext {
  Renderer* renderer = nullptr;
  Affine transform;       // node space -> canvas
  uint8_t opacity = 255;  // displayed (after cascading)
  Color3B color;          // displayed (after cascading)
};

// The base of everything in a scene. A parent owns its children; everyone else
// holds plain pointers that stay valid while the node is in the tree.
class Node {
 public:
  Node();
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  static std::unique_ptr<Node> create();

  // The tree. addChild takes ownership and hands back the typed pointer.
  template <typename T>
  T* addChild(std::unique_ptr<T> child) {
    return addChild(std::move(child), 0);
  }
  template <typename T>
  T* addChild(std::unique_ptr<T> child, int localZ) {
    static_assert(std::is_base_of_v<Node, T>);
    T* raw = child.get();
    attachChild(std::unique_ptr<Node>(child.release()), localZ);
    return raw;
  }
  template <typename T>
  T* addChild(std::unique_ptr<T> child, int localZ, int tag) {
    T* raw = addChild(std::move(child), localZ);
    if (raw) raw->setTag(tag);
    return raw;
  }
  template <typename T>
  T* addChild(std::unique_ptr<T> child, int localZ, const std::string& name) {
    T* raw = addChild(std::move(child), localZ);
    if (raw) raw->setName(name);
    return raw;
  }

  Node* getParent() const { return parent_; }
  // Children in insertion order (not draw order).
  const std::vector<std::unique_ptr<Node>>& getChildren() const { return children_; }
  size_t getChildrenCount() const { return children_.size(); }
  Node* getChildByTag(int tag) const;
  Node* getChildByName(const std::string& name) const;
  // Changing a child's z gives it a fresh insertion stamp, as if added again.
  void reorderChild(Node* child, int localZ);
  // Detaches at once (no draw, input or updates from then on); the node is
  // destroyed at the end of the frame, so a handler may remove its own ancestor.
  void removeChild(Node* child);
  void removeChildByTag(int tag);
  void removeAllChildren();
  void removeFromParent();
  // Takes a child out of the tree and gives its ownership to the caller.
  std::unique_ptr<Node> detachChild(Node* child);

  // Geometry. Position is where the anchor sits in the parent's space, whose
  // origin is the parent's bottom-left corner.
  virtual void setPosition(Vec2 p) { position_ = p; }
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  Vec2 getPosition() const { return position_; }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }
  void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
  void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
  void setAnchorPoint(Vec2 a) { anchor_ = a; }
  Vec2 getAnchorPoint() const { return anchor_; }
  Vec2 getAnchorPointInPoints() const {
    return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
  }
  virtual void setContentSize(Size s) { contentSize_ = s; }
  Size getContentSize() const { return contentSize_; }
  void setScale(float s) { scaleX_ = scaleY_ = s; }
  void setScale(float sx, float sy) { scaleX_ = sx, scaleY_ = sy; }
  void setScaleX(float s) { scaleX_ = s; }
  void setScaleY(float s) { scaleY_ = s; }
  // The uniform scale; when x and y differ it is x's.
  float getScale() const { return scaleX_; }
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  // Degrees, clockwise.
  void setRotation(float degrees) { rotation_ = degrees; }
  float getRotation() const { return rotation_; }

  void setLocalZOrder(int z);
  int getLocalZOrder() const { return localZ_; }
  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }
  void setName(const std::string& name) { name_ = name; }
  const std::string& getName() const { return name_; }
  virtual void setVisible(bool v) { visible_ = v; }
  bool isVisible() const { return visible_; }
  // Visible itself and every ancestor.
  bool isShown() const;

  virtual void setOpacity(uint8_t o) { opacity_ = o; }
  uint8_t getOpacity() const { return opacity_; }
  virtual void setColor(Color3B c) { color_ = c; }
  Color3B getColor() const { return color_; }
  void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
  bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
  void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
  bool isCascadeColorEnabled() const { return cascadeColor_; }
  // Opacity and colour after the cascading ancestors have had their say.
  uint8_t getDisplayedOpacity() const;
  Color3B getDisplayedColor() const;

  // Transforms: node space to parent space, to the canvas (world) and back.
  Affine getNodeToParentTransform() const;
  Affine getNodeToWorldTransform() const;
  Affine getWorldToNodeTransform() const;
  Vec2 convertToNodeSpace(Vec2 world) const;
  Vec2 convertToWorldSpace(Vec2 local) const;
  // The content rectangle in the parent's space.
  Rect getBoundingBox() const;

  // Life in the running scene.
  bool isRunning() const { return running_; }
  virtual void onEnter();
  virtual void onExit();
  // The root of a tree gets the frame's services from whoever runs it (the
  // director); every other node takes its parent's when it enters.
  void setFrameServices(std::weak_ptr<FrameServices> services) { services_ = std::move(services); }
  // The services of the tree this node has entered; null before it first
  // entered one and once the director is gone.
  std::shared_ptr<FrameServices> getFrameServices() const { return services_.lock(); }

  // Per-frame update and named callbacks; they run only while the node is in
  // the running scene. Asked for before the node first enters a tree, they
  // wait in the node and join the tree's scheduler (in the order they were
  // asked for) when it enters; actions likewise.
  virtual void update(float dt);
  void scheduleUpdate();
  void unscheduleUpdate();
  // interval 0: every frame; otherwise every `interval` seconds.
  void schedule(std::function<void(float)> callback, const std::string& name, float interval = 0);
  void unschedule(const std::string& name);
  bool isScheduled(const std::string& name) const;
  void unscheduleAllCallbacks();

  // Actions.
  Action* runAction(std::unique_ptr<Action> action);
  void stopAllActions();
  void stopAction(Action* action);
  size_t getNumberOfRunningActions() const;

  // Event listeners belong to their node and hear nothing while it is not running.
  EventListener* addEventListener(std::unique_ptr<EventListener> listener);
  void removeEventListener(EventListener* listener);
  const std::vector<std::unique_ptr<EventListener>>& getEventListeners() const {
    return listeners_;
  }

  // Drawing: visit walks the subtree in draw order; draw paints this node alone.
  virtual void visit(const DrawContext& parent);
  virtual void draw(const DrawContext& ctx);
  // Children sorted by z, ties in insertion order.
  std::vector<Node*> sortedChildren() const;

  // A short class name for the script driver's tree dumps.
  virtual const char* className() const { return "Node"; }
  // Insertion stamp, used for draw-order ties.
  uint64_t getOrderOfArrival() const { return arrival_; }

 protected:
  DrawContext childContext(const DrawContext& parent) const;

 private:
  void attachChild(std::unique_ptr<Node> child, int localZ);
  struct EarlyWork;
  // The tree's scheduler and actions, or the node's own until it enters one.
  Scheduler& scheduler();
  ActionManager& actionManager();

  Node* parent_ = nullptr;
  std::weak_ptr<FrameServices> services_;
  std::unique_ptr<EarlyWork> early_;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<EventListener>> listeners_;
  Vec2 position_;
  Vec2 anchor_;
  Size contentSize_;
  float scaleX_ = 1, scaleY_ = 1;
  float rotation_ = 0;
  int localZ_ = 0;
  uint64_t arrival_ = 0;
  int tag_ = -1;
  std::string name_;
  bool visible_ = true;
  uint8_t opacity_ = 255;
  Color3B color_;
  bool cascadeOpacity_ = false;
  bool cascadeColor_ = false;
  bool running_ = false;
};

}  // namespace engine
