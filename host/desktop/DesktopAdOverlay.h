#pragma once

#include <memory>

#include "desktop/AdSimulator.h"
#include "desktop/DesktopNotice.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Node.h"

// Draws the simulated ads over the game and keeps their time running: the
// app installs it as the director's notification node. Grey placeholders
// stand where the banners would be (the footer strip at the bottom, the
// 300 x 250 rectangle in the upper middle, the big banner above the footer);
// the rewarded movie darkens the whole canvas with a bar that shrinks as its
// countdown runs out. The host's notice shows in a dark box at the top, over
// everything, while it lasts.
class DesktopAdOverlay : public engine::Node {
 public:
  static constexpr float kRectangleWidth = 300, kRectangleHeight = 250;
  static constexpr float kBigBannerWidth = 320, kBigBannerHeight = 100;
  static constexpr float kCountdownBarWidth = 400, kCountdownBarHeight = 16;
  // The notice's text wraps inside the canvas less this margin on each side.
  static constexpr float kNoticeMargin = 30, kNoticePadding = 14, kNoticeFontSize = 24;

  static std::unique_ptr<DesktopAdOverlay> create(AdSimulator& ads, DesktopNotice& notice);
  DesktopAdOverlay(AdSimulator& ads, DesktopNotice& notice);

  // Runs the ads' and the notice's clocks, then lays everything out from
  // their state.
  void update(float dt) override;
  const char* className() const override { return "DesktopAdOverlay"; }

  engine::LayerColor* footer() const { return footer_; }
  engine::LayerColor* rectangle() const { return rectangle_; }
  engine::LayerColor* movie() const { return movie_; }
  engine::LayerColor* noticeBox() const { return noticeBox_; }
  engine::Label* noticeLabel() const { return noticeLabel_; }

 private:
  void layout();

  AdSimulator& ads_;
  DesktopNotice& notice_;
  engine::LayerColor* footer_ = nullptr;
  engine::LayerColor* rectangle_ = nullptr;
  engine::LayerColor* bigBanner_ = nullptr;
  engine::LayerColor* movie_ = nullptr;
  engine::Label* footerCaption_ = nullptr;
  engine::Label* movieCaption_ = nullptr;
  engine::LayerColor* countdown_ = nullptr;
  engine::LayerColor* noticeBox_ = nullptr;
  engine::Label* noticeLabel_ = nullptr;
};
