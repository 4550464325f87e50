/*
 * Implements the scene tree: nodes own their children, carry transforms, colour and opacity down
 * to them, and draw in z order. Entering the tree hands a node its parent's frame services, which
 * run its scheduled callbacks and actions; work requested earlier waits in early_ and is merged in
 * onEnter. Removal runs onExit first and then gives the node to the services to retire. Drawing
 * starts at visit, which passes each child a context of already combined values.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/EventListener.h"
#include "engine/FrameServices.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"

namespace engine {

namespace {
// Numbers only grow and are never shared, so they settle the order of siblings with equal z.
uint64_t nextArrival() {
  static uint64_t counter = 0;
  return ++counter;
}
}  // namespace

// Holds callbacks and actions for a node that has not yet received any services.
struct Node::EarlyWork {
  Scheduler scheduler;
  ActionManager actions;
};

Node::Node() : arrival_(nextArrival()) {}

// The services refer to this node by plain address, so its callbacks, actions and event entries
// must go before the memory does. The children are destroyed after this body, and clearing parent_
// keeps them from reaching a half-destroyed parent.
Node::~Node() {
  if (std::shared_ptr<FrameServices> s = services_.lock()) {
    s->scheduler.unscheduleAll(this);
    s->actions.removeAllActionsFromTarget(this);
    s->events.forgetNode(this);
  }
  if (early_) early_->actions.removeAllActionsFromTarget(this);
  for (auto& c : children_) c->parent_ = nullptr;
}

// services_ is a weak reference that onExit leaves in place, so a node taken out of the tree goes
// on using the shared scheduler. early_ is used only while there are no services to lock.
Scheduler& Node::scheduler() {
  if (std::shared_ptr<FrameServices> s = services_.lock()) return s->scheduler;
  if (!early_) early_ = std::make_unique<EarlyWork>();
  return early_->scheduler;
}

ActionManager& Node::actionManager() {
  if (std::shared_ptr<FrameServices> s = services_.lock()) return s->actions;
  if (!early_) early_ = std::make_unique<EarlyWork>();
  return early_->actions;
}

std::unique_ptr<Node> Node::create() {
  return std::make_unique<Node>();
}

void Node::attachChild(std::unique_ptr<Node> child, int localZ) {
  if (!child) return;
  Node* raw = child.get();
  if (raw->parent_) {
    logLine("Node: child already has a parent; not added");
    return;
  }
  raw->parent_ = this;
  raw->localZ_ = localZ;
  // A fresh number puts the child in front of siblings that have the same z.
  raw->arrival_ = nextArrival();
  children_.push_back(std::move(child));
  // The child is already linked and listed when it enters, so its onEnter can use its parent or
  // even remove itself. Under a parent that is not running, entry waits for the parent's own
  // onEnter.
  if (running_) raw->onEnter();
}

Node* Node::getChildByTag(int tag) const {
  for (const auto& c : children_)
    if (c->tag_ == tag) return c.get();
  return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
  for (const auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

void Node::reorderChild(Node* child, int localZ) {
  if (!child || child->parent_ != this) return;
  child->localZ_ = localZ;
  // Even an unchanged z moves the child in front of its equals, since the arrival number is
  // renewed.
  child->arrival_ = nextArrival();
}

// With a parent, the change goes through reorderChild so that the arrival number is renewed too.
void Node::setLocalZOrder(int z) {
  if (parent_) {
    parent_->reorderChild(this, z);
  } else {
    localZ_ = z;
  }
}

// Gives ownership to the caller, or null if the node is not a child here. The child leaves the
// list before its onExit runs, so the list is not being edited while that code runs, but parent_
// stays set until it returns.
std::unique_ptr<Node> Node::detachChild(Node* child) {
  auto it = std::find_if(children_.begin(), children_.end(),
                         [child](const auto& c) { return c.get() == child; });
  if (it == children_.end()) return nullptr;
  std::unique_ptr<Node> owned = std::move(*it);
  children_.erase(it);
  if (owned->running_) owned->onExit();
  owned->parent_ = nullptr;
  return owned;
}

void Node::removeChild(Node* child) {
  std::unique_ptr<Node> owned = detachChild(child);
  if (!owned) return;
  // Outside a tree there is no frame to wait for: the node goes at once.
  if (std::shared_ptr<FrameServices> s = services_.lock()) s->retire(std::move(owned));
}

void Node::removeChildByTag(int tag) {
  removeChild(getChildByTag(tag));
}

void Node::removeAllChildren() {
  // Removal erases from children_, which would break a loop running over it. The copy is matched
  // by address only, so a child that an earlier onExit already removed is simply not found.
  std::vector<Node*> copy;
  for (auto& c : children_) copy.push_back(c.get());
  for (Node* c : copy) removeChild(c);
}

void Node::removeFromParent() {
  if (parent_) parent_->removeChild(this);
}

bool Node::isShown() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->visible_) return false;
  return true;
}

// Multiplies upwards until the first ancestor that does not cascade, whose own value is left out.
// An opacity of 128 under a cascading parent of 128 gives 64.
uint8_t Node::getDisplayedOpacity() const {
  unsigned value = opacity_;
  for (const Node* p = parent_; p && p->cascadeOpacity_; p = p->parent_)
    value = value * p->opacity_ / 255;
  return static_cast<uint8_t>(value);
}

Color3B Node::getDisplayedColor() const {
  unsigned r = color_.r, g = color_.g, b = color_.b;
  for (const Node* p = parent_; p && p->cascadeColor_; p = p->parent_) {
    r = r * p->color_.r / 255;
    g = g * p->color_.g / 255;
    b = b * p->color_.b / 255;
  }
  return {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)};
}

Affine Node::getNodeToParentTransform() const {
  // parent <- translate(position) * rotate * scale * translate(-anchor)
  float rad = rotation_ * std::numbers::pi_v<float> / 180.0f;
  float cs = std::cos(rad), sn = std::sin(rad);
  if (rotation_ == 0) cs = 1, sn = 0;
  Vec2 ap = getAnchorPointInPoints();
  Affine t;
  // With y upwards, positive angles turn clockwise: at 90 degrees b is about -1, so a point one
  // unit to the right of the anchor ends up one unit below it.
  t.a = cs * scaleX_;
  t.b = -sn * scaleX_;
  t.c = sn * scaleY_;
  t.d = cs * scaleY_;
  // Chosen so that the anchor lands exactly on position_. With position (100, 50), anchor point
  // (20, 10) and no rotation or scale, the origin goes to (80, 40).
  t.tx = position_.x - (t.a * ap.x + t.c * ap.y);
  t.ty = position_.y - (t.b * ap.x + t.d * ap.y);
  return t;
}

Affine Node::getNodeToWorldTransform() const {
  Affine t = getNodeToParentTransform();
  // Each ancestor multiplies from the left, so the node's own transform applies first and the
  // root's last.
  for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
  return t;
}

Affine Node::getWorldToNodeTransform() const {
  return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(Vec2 world) const {
  return getWorldToNodeTransform().apply(world);
}

Vec2 Node::convertToWorldSpace(Vec2 local) const {
  return getNodeToWorldTransform().apply(local);
}

// The result is in the parent's coordinates, so points tested against it must be too.
Rect Node::getBoundingBox() const {
  return getNodeToParentTransform().applyToRect(
      Rect(0, 0, contentSize_.width, contentSize_.height));
}

void Node::onEnter() {
  // Must come before the children enter, as each of them copies services_ from its parent.
  if (parent_) services_ = parent_->services_;
  if (early_) {
    if (std::shared_ptr<FrameServices> s = services_.lock()) {
      // Early work is moved over only when services exist; otherwise early_ is kept for a later
      // entry.
      s->scheduler.adopt(early_->scheduler);
      s->actions.adopt(early_->actions);
      early_.reset();
    }
  }
  // Set before the children enter, so that one attached meanwhile, which the copy below lacks, is
  // entered by attachChild.
  running_ = true;
  std::vector<Node*> copy;
  for (auto& c : children_) copy.push_back(c.get());
  // A child's onEnter may change children_, hence the copy. The test skips children that have
  // since been moved away or have already entered.
  for (Node* c : copy)
    if (c->parent_ == this && !c->running_) c->onEnter();
}

void Node::onExit() {
  // Cleared first, so a child attached during the exit is not entered.
  running_ = false;
  std::vector<Node*> copy;
  for (auto& c : children_) copy.push_back(c.get());
  for (Node* c : copy)
    if (c->parent_ == this && c->running_) c->onExit();
}

void Node::update(float) {}

void Node::scheduleUpdate() {
  scheduler().scheduleUpdate(this);
}

void Node::unscheduleUpdate() {
  scheduler().unscheduleUpdate(this);
}

void Node::schedule(std::function<void(float)> callback, const std::string& name, float interval) {
  scheduler().schedule(this, std::move(callback), name, interval);
}

void Node::unschedule(const std::string& name) {
  scheduler().unschedule(this, name);
}

// Looks in whichever scheduler is in use without creating early_, as the scheduler accessor would.
bool Node::isScheduled(const std::string& name) const {
  if (std::shared_ptr<FrameServices> s = services_.lock())
    return s->scheduler.isScheduled(this, name);
  return early_ && early_->scheduler.isScheduled(this, name);
}

void Node::unscheduleAllCallbacks() {
  scheduler().unscheduleAll(this);
}

Action* Node::runAction(std::unique_ptr<Action> action) {
  return actionManager().addAction(std::move(action), this);
}

void Node::stopAllActions() {
  actionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
  actionManager().removeAction(action);
}

size_t Node::getNumberOfRunningActions() const {
  if (std::shared_ptr<FrameServices> s = services_.lock())
    return s->actions.numberOfRunningActionsInTarget(this);
  return early_ ? early_->actions.numberOfRunningActionsInTarget(this) : 0;
}

EventListener* Node::addEventListener(std::unique_ptr<EventListener> listener) {
  if (!listener) return nullptr;
  listener->setOwner(this);
  // The node owns the listener; the returned pointer is only for referring to it, as in
  // removeEventListener.
  listeners_.push_back(std::move(listener));
  return listeners_.back().get();
}

void Node::removeEventListener(EventListener* listener) {
  // Disabled rather than destroyed: a handler may be removing its own listener.
  for (auto& l : listeners_)
    if (l.get() == listener) l->setEnabled(false);
}

std::vector<Node*> Node::sortedChildren() const {
  std::vector<Node*> out;
  out.reserve(children_.size());
  for (const auto& c : children_) out.push_back(c.get());
  // Distinct arrival numbers leave no ties, so std::sort gives a fixed order although it is not
  // stable.
  std::sort(out.begin(), out.end(), [](const Node* a, const Node* b) {
    if (a->localZ_ != b->localZ_) return a->localZ_ < b->localZ_;
    return a->arrival_ < b->arrival_;
  });
  return out;
}

DrawContext Node::childContext(const DrawContext& parentCtx) const {
  // parentCtx holds the parent's displayed values; they reach this node only
  // when the parent cascades.
  DrawContext ctx;
  ctx.renderer = parentCtx.renderer;
  ctx.transform = parentCtx.transform * getNodeToParentTransform();
  ctx.opacity = opacity_;
  ctx.color = color_;
  if (parent_ && parent_->cascadeOpacity_)
    ctx.opacity = static_cast<uint8_t>(unsigned(opacity_) * parentCtx.opacity / 255);
  if (parent_ && parent_->cascadeColor_) {
    ctx.color = {static_cast<uint8_t>(unsigned(color_.r) * parentCtx.color.r / 255),
                 static_cast<uint8_t>(unsigned(color_.g) * parentCtx.color.g / 255),
                 static_cast<uint8_t>(unsigned(color_.b) * parentCtx.color.b / 255)};
  }
  return ctx;
}

// A hidden node skips its whole subtree. Children with negative z are drawn before the node's own
// content and so lie behind it: with z of -1, 0 and 2 the order is -1, the node, 0, 2. The loops
// rely on the sort by z and share i, so no child is visited twice.
void Node::visit(const DrawContext& parentCtx) {
  if (!visible_) return;
  DrawContext self = childContext(parentCtx);
  std::vector<Node*> kids = sortedChildren();
  size_t i = 0;
  for (; i < kids.size() && kids[i]->localZ_ < 0; ++i) kids[i]->visit(self);
  draw(self);
  for (; i < kids.size(); ++i) kids[i]->visit(self);
}

void Node::draw(const DrawContext&) {}

}  // namespace engine
