/*
 * Routes touch, key, acceleration and wheel input to listeners attached to scene nodes, front to
 * back. Keys and acceleration reach each running node's enabled listeners, while a wheel event
 * stops at the first handler that accepts it. A touch has a longer life: touchBegan records in
 * claims_ which listeners accepted it, and later moves, end or cancellation go to those owners
 * alone, through finish(). Handlers may change the scene or the claims while they run, so the
 * walks use copied lists and check state again before each call.
 */
#include "engine/EventDispatcher.h"

#include <algorithm>

#include "engine/AccelerationListener.h"
#include "engine/KeyboardListener.h"
#include "engine/Node.h"
#include "engine/TouchListener.h"
#include "engine/WheelListener.h"

namespace engine {

// The split relies on sortedChildren() giving ascending z. Children with z of -1, 0 and 2 give
// split 1, so the result is the subtree of 2, that of 0, this node, then the subtree of -1.
void EventDispatcher::collectFrontToBack(Node* root, std::vector<Node*>& out) {
  // Reverse draw order: children with z >= 0 (last drawn first), the node
  // itself, then the children drawn behind it.
  std::vector<Node*> kids = root->sortedChildren();
  size_t split = 0;
  while (split < kids.size() && kids[split]->getLocalZOrder() < 0) ++split;
  for (size_t i = kids.size(); i > split; --i) collectFrontToBack(kids[i - 1], out);
  out.push_back(root);
  for (size_t i = split; i > 0; --i) collectFrontToBack(kids[i - 1], out);
}

namespace {
// Gathers the listeners before any handler runs, so a handler that adds or removes nodes cannot
// disturb the walk. The static_cast depends on the caller pairing L with the matching kind. A null
// scene gives an empty list.
template <typename L>
std::vector<std::pair<Node*, L*>> listenersOf(Node* scene, EventListener::Kind kind) {
  std::vector<Node*> nodes;
  if (scene) EventDispatcher::collectFrontToBack(scene, nodes);
  std::vector<std::pair<Node*, L*>> out;
  for (Node* n : nodes)
    for (const auto& l : n->getEventListeners())
      if (l->getKind() == kind) out.emplace_back(n, static_cast<L*>(l.get()));
  return out;
}
}  // namespace

void EventDispatcher::touchBegan(Node* scene, int id, Vec2 location, Node* over) {
  // An id that begins again before it ended has its old owners cancelled first, because emplace
  // below would keep the old claim.
  if (claims_.count(id)) finish(id, location, Phase::Cancelled);
  Claim claim{Touch(id, location), {}};
  auto listeners = listenersOf<TouchListener>(over, EventListener::Kind::Touch);
  auto below = listenersOf<TouchListener>(scene, EventListener::Kind::Touch);
  // Listeners under `over` are asked before those of the scene, so a swallowing one there keeps
  // the touch from the scene.
  listeners.insert(listeners.end(), below.begin(), below.end());
  claims_.emplace(id, std::move(claim));
  for (auto& [node, l] : listeners) {
    // A handler earlier in this walk may have removed this node or disabled it.
    if (!node->isRunning() || !l->isEnabled() || !l->onTouchBegan) continue;
    // Looked up afresh for each listener, and again after the handler, since a handler can erase
    // the claim; with it gone there is nothing left to own and the walk ends.
    auto it = claims_.find(id);
    if (it == claims_.end()) return;
    if (l->onTouchBegan(&it->second.touch)) {
      it = claims_.find(id);
      if (it == claims_.end()) return;
      it->second.owners.emplace_back(node, l);
      if (l->isSwallowTouches()) break;
    }
  }
  auto it = claims_.find(id);
  // A touch nobody accepted keeps no claim, so its later moves and end find nothing in finish()
  // and are ignored.
  if (it != claims_.end() && it->second.owners.empty()) claims_.erase(it);
}

void EventDispatcher::touchMoved(int id, Vec2 location) {
  finish(id, location, Phase::Moved);
}
void EventDispatcher::touchEnded(int id, Vec2 location) {
  finish(id, location, Phase::Ended);
}
void EventDispatcher::touchCancelled(int id, Vec2 location) {
  finish(id, location, Phase::Cancelled);
}

void EventDispatcher::finish(int id, Vec2 location, Phase phase) {
  auto it = claims_.find(id);
  if (it == claims_.end()) return;
  it->second.touch.moveTo(location);
  // Copy: handlers may remove nodes, which drops their claims.
  Touch touch = it->second.touch;
  auto owners = it->second.owners;
  // An ended or cancelled touch leaves claims_ before its handlers run, so a handler that starts a
  // touch with the same id gets a new claim that this call does not erase.
  if (phase != Phase::Moved) claims_.erase(it);
  for (auto& [node, l] : owners) {
    if (phase == Phase::Moved) {
      auto again = claims_.find(id);
      if (again == claims_.end()) return;
      // A move keeps the claim, so an owner dropped by an earlier handler in this same loop is
      // skipped by checking the live list, not the copy.
      auto& live = again->second.owners;
      if (std::find(live.begin(), live.end(), std::make_pair(node, l)) == live.end()) continue;
    }
    if (!node->isRunning() || !l->isEnabled()) continue;
    switch (phase) {
      case Phase::Moved:
        if (l->onTouchMoved) l->onTouchMoved(&touch);
        break;
      case Phase::Ended:
        if (l->onTouchEnded) l->onTouchEnded(&touch);
        break;
      case Phase::Cancelled:
        if (l->onTouchCancelled) l->onTouchCancelled(&touch);
        break;
    }
  }
}

void EventDispatcher::keyPressed(Node* scene, KeyCode key) {
  for (auto& [node, l] : listenersOf<KeyboardListener>(scene, EventListener::Kind::Keyboard))
    if (node->isRunning() && l->isEnabled() && l->onKeyPressed) l->onKeyPressed(key);
}

void EventDispatcher::keyReleased(Node* scene, KeyCode key) {
  for (auto& [node, l] : listenersOf<KeyboardListener>(scene, EventListener::Kind::Keyboard))
    if (node->isRunning() && l->isEnabled() && l->onKeyReleased) l->onKeyReleased(key);
}

void EventDispatcher::acceleration(Node* scene, const Acceleration& a) {
  for (auto& [node, l] :
       listenersOf<AccelerationListener>(scene, EventListener::Kind::Acceleration))
    if (node->isRunning() && l->isEnabled() && l->onAcceleration) l->onAcceleration(a);
}

void EventDispatcher::wheel(Node* scene, Vec2 location, Vec2 drag, Node* over) {
  auto listeners = listenersOf<WheelListener>(over, EventListener::Kind::Wheel);
  auto below = listenersOf<WheelListener>(scene, EventListener::Kind::Wheel);
  listeners.insert(listeners.end(), below.begin(), below.end());
  for (auto& [node, l] : listeners) {
    // A handler earlier in this walk may have removed this node or disabled it.
    if (!node->isRunning() || !l->isEnabled() || !l->onWheel) continue;
    if (l->onWheel(location, drag)) return;
  }
}

// Drops the node from each touch it owns; a claim left without owners goes too, and erase() hands
// back the next iterator to go on from.
void EventDispatcher::forgetNode(const Node* node) {
  for (auto it = claims_.begin(); it != claims_.end();) {
    auto& owners = it->second.owners;
    owners.erase(std::remove_if(owners.begin(), owners.end(),
                                [node](const auto& o) { return o.first == node; }),
                 owners.end());
    it = owners.empty() ? claims_.erase(it) : std::next(it);
  }
}

void EventDispatcher::cancelAll() {
  claims_.clear();
}

}  // namespace engine
