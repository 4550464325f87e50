#pragma once

#include <map>
#include <vector>

#include "engine/Acceleration.h"
#include "engine/Geometry.h"
#include "engine/KeyCode.h"
#include "engine/Touch.h"

namespace engine {

class Node;
class TouchListener;

// Delivers input to the listeners of the running scene. Touches go front to
// back in draw order (a child before its parent, later siblings first); a
// tree drawn over the scene (`over`, the host's overlay) is offered them
// first.
class EventDispatcher {
 public:
  void touchBegan(Node* scene, int id, Vec2 location, Node* over = nullptr);
  void touchMoved(int id, Vec2 location);
  void touchEnded(int id, Vec2 location);
  void touchCancelled(int id, Vec2 location);
  void keyPressed(Node* scene, KeyCode key);
  void keyReleased(Node* scene, KeyCode key);
  void acceleration(Node* scene, const Acceleration& a);
  // A wheel turn: to the first wheel listener, front to back (the tree over
  // the scene first), that takes it.
  void wheel(Node* scene, Vec2 location, Vec2 drag, Node* over = nullptr);
  // Drops every claim a node's listeners hold (the node is going away).
  void forgetNode(const Node* node);
  // Drops every touch in progress (scene change).
  void cancelAll();

  // Nodes of the tree in reverse draw order: the order touches are offered in.
  static void collectFrontToBack(Node* root, std::vector<Node*>& out);

 private:
  struct Claim {
    Touch touch;
    std::vector<std::pair<Node*, TouchListener*>> owners;
  };
  enum class Phase { Moved, Ended, Cancelled };
  void finish(int id, Vec2 location, Phase phase);
  std::map<int, Claim> claims_;
};

}  // namespace engine
