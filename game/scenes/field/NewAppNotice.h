#pragma once

#include <functional>
#include <optional>

#include "engine/Geometry.h"
#include "services/GameContext.h"

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

// The window that tells of a new app of ours in the store, with its three
// buttons: to the store, later, and no thank you. It opens once per field at
// most: when the field is built (the first time and then every fifth time),
// or when the store announces the app while the field is open.
class NewAppNotice {
 public:
  // Adds the window, named "newapp_notice", to `layer`, open when the
  // announcement allows it and `tutorialDone`; its buttons call `onButton`.
  void build(const GameContext& context, engine::Node* layer, engine::Size visible,
             float bottomBlank, bool tutorialDone, std::function<void(engine::Node*)> onButton);
  // Once a second: opens for an app announced since, unless already asked
  // this field or `modalOpen`.
  void upkeep(bool modalOpen, bool tutorialDone);
  // The words naming the announced app.
  void fill();
  bool isOpen() const;
  void close();

 private:
  // The context it was built with, whose saved values it shows.
  std::optional<GameContext> context_;
  engine::Sprite* window_ = nullptr;
  engine::Label* content_ = nullptr;
  // Whether this field has asked already, or found nothing to ask about.
  bool requested_ = false;
};
