#pragma once

#include <memory>
#include <vector>

#include "engine/Layer.h"

namespace engine {
class Label;
class Scene;
class Sprite;
}  // namespace engine

// The engine demo: a sky over a meadow with three eggs to tap (each tap
// wobbles the egg, plays a sound and counts into the save store), a spinning
// star, a cloud that the tilt blows sideways, a panel of English and
// Japanese text that the back key hides and shows again, the local time of
// the engine's clock, and the device facts with a number drawn from the
// engine's random numbers at launch.
class DemoLayer : public engine::Layer {
 public:
  static constexpr const char* kTapsKey = "demo_taps";

  // A scene holding the demo layer, or null when its pictures are missing.
  static std::unique_ptr<engine::Scene> createScene();
  bool init();
  void update(float dt) override;
  const char* className() const override { return "DemoLayer"; }

 private:
  engine::Sprite* eggAt(engine::Vec2 canvasPoint) const;
  void tapped(engine::Sprite* egg);
  void showCounts();
  void showClock();

  std::vector<engine::Sprite*> eggs_;
  engine::Sprite* star_ = nullptr;
  engine::Sprite* cloud_ = nullptr;
  engine::Sprite* wobbling_ = nullptr;
  engine::Node* panel_ = nullptr;
  engine::Label* counter_ = nullptr;
  engine::Label* clock_ = nullptr;
  float wobble_ = 0;
  int backs_ = 0;
};
