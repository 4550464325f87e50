#pragma once

#include <functional>
#include <memory>

#include "engine/Node.h"

namespace engine {

// Something a Menu can press. The menu selects an item while a touch is held
// on it and activates it when the touch is released over it; activation runs
// the callback with the item as the sender (its tag usually says which one).
class MenuItem : public Node {
 public:
  using Callback = std::function<void(Node* sender)>;

  MenuItem();
  // An item that draws nothing itself: a pressable area of its content size.
  static std::unique_ptr<MenuItem> create(Callback callback);

  void setCallback(Callback callback) { callback_ = std::move(callback); }
  // A disabled item is skipped by its menu and does not activate.
  virtual void setEnabled(bool on) { enabled_ = on; }
  bool isEnabled() const { return enabled_; }
  // The pressed look, on while a touch is held on the item.
  virtual void selected() { selected_ = true; }
  virtual void unselected() { selected_ = false; }
  bool isSelected() const { return selected_; }
  // Runs the callback when the item is enabled.
  virtual void activate();

  const char* className() const override { return "MenuItem"; }

 private:
  Callback callback_;
  bool enabled_ = true;
  bool selected_ = false;
};

}  // namespace engine
