#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/KeyCode.h"
#include "engine/Scene.h"
#include "ui/CoinCounter.h"
#include "ui/SceneLayer.h"

namespace engine {
class Label;
class LayerColor;
class Node;
}  // namespace engine
class ScrollLayer;

// The menu in two modes (menuMode::Mode): the sister apps with their coin
// present, and the settings and help. A header with the title and the coins, a footer with the
// buttons and a drawn scroll bar frame the scrolling list.
class MenuLayer : public SceneLayer {
 public:
  using SceneLayer::SceneLayer;
  // The offset starts the list moved up by that much (at most to its end).
  static std::unique_ptr<engine::Scene> sceneWithInt(const GameContext& context, int mode,
                                                     float offset);
  static std::unique_ptr<MenuLayer> createScene(const GameContext& context);
  static std::unique_ptr<MenuLayer> createWithInt(const GameContext& context, int mode,
                                                  float offset);
  MenuLayer* initWithInt(int mode, float offset);

  void backCallback(engine::Node* sender);
  void supportCallback(engine::Node* sender);
  // Brings the sister-app rows up to date with what is installed and played.
  void checkApp(float dt);
  void update(float dt) override;
  void onKeyReleased(engine::KeyCode key);

  ScrollLayer* getList() const { return list_; }
  engine::Label* getCoinLabel() const { return coins_.count; }
  engine::LayerColor* getTrack() const { return track_; }
  engine::LayerColor* getTrackShade() const { return trackShade_; }
  engine::LayerColor* getKnob() const { return knob_; }
  engine::LayerColor* getKnobShade() const { return knobShade_; }

  const char* className() const override { return "MenuLayer"; }

  // The menu finds its resume dialog by this tag.
  static constexpr int kResumeTag = 10000;

 private:
  void buildHeader(float w, float h);
  void buildFooter(float w, float footer);
  void buildScrollBar(float w, float h, float footer);
  void actOnApp(int index);
  void showRowState(int index, bool installed, bool played);
  void refreshCoins();

  int mode_ = 0;
  bool leaving_ = false;
  CoinCounter coins_;
  ScrollLayer* list_ = nullptr;
  engine::LayerColor* track_ = nullptr;
  engine::LayerColor* trackShade_ = nullptr;
  engine::LayerColor* knob_ = nullptr;
  engine::LayerColor* knobShade_ = nullptr;
  std::vector<std::vector<std::string>> apps_;
};
