#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "services/GameContext.h"

// The question or notice box: a title, a message and a row of buttons on a
// panel over a dimmed screen. The scene that opens it animates the panel in
// and out and reads the choice in its update; the dialog only remembers it.
class ModalLayer : public engine::Layer {
 public:
  // As big as the canvas of the game's context, which it keeps for what it
  // builds.
  explicit ModalLayer(const GameContext& context);
  const GameContext& context() const { return context_; }
  // Null when the panel picture is missing.
  static std::unique_ptr<ModalLayer> create(const GameContext& context, int type,
                                            const std::string& title, const std::string& message,
                                            const std::vector<std::string>& buttons);

  int getType() const { return type_; }
  // The pressed button's index, -1 while none.
  int getSelected() const { return selected_; }
  void setSelected(int index) { selected_ = index; }
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool on) { enabled_ = on; }
  engine::Sprite* getPanel() const { return panel_; }

  void button_pushed(engine::Node* sender);
  const char* className() const override { return "ModalLayer"; }

 private:
  GameContext context_;
  bool init(int type, const std::string& title, const std::string& message,
            const std::vector<std::string>& buttons);

  int type_ = 0;
  int selected_ = -1;
  bool enabled_ = false;
  engine::Sprite* panel_ = nullptr;
};
