#pragma once

namespace engine {

class Node;

// Base of the listeners a node can own; the dispatcher asks each for its kind.
class EventListener {
 public:
  enum class Kind { Touch, Keyboard, Acceleration, Wheel };
  explicit EventListener(Kind kind) : kind_(kind) {}
  virtual ~EventListener() = default;
  Kind getKind() const { return kind_; }
  void setEnabled(bool on) { enabled_ = on; }
  bool isEnabled() const { return enabled_; }
  Node* getOwner() const { return owner_; }
  void setOwner(Node* owner) { owner_ = owner; }

 private:
  Kind kind_;
  bool enabled_ = true;
  Node* owner_ = nullptr;
};

}  // namespace engine
