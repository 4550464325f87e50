#pragma once

#include <memory>

#include "desktop/AdSimulator.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Node.h"

// Draws the simulated ads over the game and keeps their time running: the
// app installs it as the director's notification node. Grey placeholders
// stand where the banners would be (the footer strip at the bottom, the
// 300 x 250 rectangle in the upper middle, the big banner above the footer);
// the rewarded movie darkens the whole canvas with a bar that shrinks as its
// countdown runs out.
class DesktopAdOverlay : public engine::Node {
 public:
  static constexpr float kRectangleWidth = 300, kRectangleHeight = 250;
  static constexpr float kBigBannerWidth = 320, kBigBannerHeight = 100;
  static constexpr float kCountdownBarWidth = 400, kCountdownBarHeight = 16;

  static std::unique_ptr<DesktopAdOverlay> create(AdSimulator& ads);
  explicit DesktopAdOverlay(AdSimulator& ads);

  // Runs the ads' clock, then lays the placeholders out from their state.
  void update(float dt) override;
  const char* className() const override { return "DesktopAdOverlay"; }

  engine::LayerColor* footer() const { return footer_; }
  engine::LayerColor* rectangle() const { return rectangle_; }
  engine::LayerColor* movie() const { return movie_; }

 private:
  void layout();

  AdSimulator& ads_;
  engine::LayerColor* footer_ = nullptr;
  engine::LayerColor* rectangle_ = nullptr;
  engine::LayerColor* bigBanner_ = nullptr;
  engine::LayerColor* movie_ = nullptr;
  engine::Label* footerCaption_ = nullptr;
  engine::Label* movieCaption_ = nullptr;
  engine::LayerColor* countdown_ = nullptr;
};
