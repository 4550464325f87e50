#pragma once

#include <memory>
#include <string>

#include "engine/KeyCode.h"
#include "engine/Layer.h"
#include "engine/MenuItem.h"
#include "services/GameContext.h"

namespace engine {
class Menu;
class MenuItemSprite;
class Node;
}  // namespace engine

// What the two share screens have in common: the pale page, the back button
// at the foot with the other buttons stacked above it, the back key, the
// footer banner alone on screen, and the share message built around a body.
class SharePageLayer : public engine::Layer {
 public:
  // As big as the canvas of the game's context, which it keeps for what it
  // builds.
  explicit SharePageLayer(const GameContext& context);
  const GameContext& context() const { return context_; }
  // The text of a key in the texts of that context; the key itself when it
  // has none.
  std::string text(const char* key) const { return context_.text(key); }
  // The back button; the back key does the same.
  virtual void back_pushed(engine::Node* sender) = 0;
  void onKeyReleased(engine::KeyCode key);

  // The share page address with the body: "body address hashtag " on
  // Android, "body address " elsewhere; both end with a blank.
  std::string shareMessage(const std::string& body) const;

  // The button pictures are 159 high; each button stands this far above the one below.
  static constexpr float kButtonRise = 159 + 20;

 protected:
  // The name, the page and the back button ("basic_btn2.png", its foot 20
  // above the bottom blank).
  void beginPage(const char* name);
  // The back key and the ads: the footer banner, no rectangle, no big banner.
  void finishPage();
  // A "copy.png" button with its caption, centred, its foot at y; an inset
  // above 0 wraps the caption to the button width less the inset.
  engine::MenuItemSprite* putButton(const std::string& caption, float y,
                                    engine::MenuItem::Callback pressed, float inset = 0);

  float backY() const { return backY_; }

 private:
  GameContext context_;
  engine::Menu* menu_ = nullptr;
  float backY_ = 0;
};
