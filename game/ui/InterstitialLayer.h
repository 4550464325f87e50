#pragma once

#include <memory>

#include "engine/Layer.h"
#include "services/GameContext.h"

// The full-screen pause: the game's own banner, the host's rectangle ad and
// one button to resume (form 0), or two to quit or go back (any other form).
// Sound stays paused and the footer banner hidden while it is up.
class InterstitialLayer : public engine::Layer {
 public:
  // As big as the canvas of the game's context, which it keeps for what it
  // builds.
  explicit InterstitialLayer(const GameContext& context);
  const GameContext& context() const { return context_; }
  // Scenes add it at local order 2020 with this tag, so it can be found.
  static constexpr int kTag = 20000;
  static constexpr int kZOrder = 2020;

  static std::unique_ptr<InterstitialLayer> create(const GameContext& context, int form);
  void button_pushed(engine::Node* sender);
  const char* className() const override { return "InterstitialLayer"; }

 private:
  GameContext context_;
  bool init(int form);
};
