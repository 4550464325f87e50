#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "desktop/AdSimulator.h"
#include "desktop/DesktopNotice.h"
#include "desktop/HouseAd.h"
#include "desktop/HouseAdView.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Node.h"

// Draws the simulated ads over the game and keeps their time running: the
// app installs it as the director's notification node. Each ad slot shows a
// house ad for one of the maker's other apps (HouseAdView), the next app of
// the list each time a slot appears: the footer banner across the bottom of
// the device frame, where the game leaves room for it above the letterbox
// band (its lower part lies in that band); the 300 x 250 rectangle in the
// upper middle; the big banner in the band the game keeps free at the top of
// the canvas (the field's curtain band); the interstitial as a card
// over a shaded canvas with a close box. A click on an ad opens its app's
// store page; a click elsewhere on the interstitial's shade is taken too,
// since the interstitial covers the game. The rewarded movie darkens the
// whole canvas with a bar that shrinks as its countdown runs out, and takes
// every click. The host's notice shows in a dark box at the top, over
// everything, while it lasts.
class DesktopAdOverlay : public engine::Node {
 public:
  static constexpr float kRectangleWidth = 300, kRectangleHeight = 250;
  // The big banner's shape; its size follows the band it fills.
  static constexpr float kBigBannerWidth = 320, kBigBannerHeight = 100;
  static constexpr float kInterstitialWidth = 520, kInterstitialHeight = 600;
  static constexpr float kCloseBoxSize = 56;
  static constexpr float kCountdownBarWidth = 400, kCountdownBarHeight = 16;
  // The notice's text wraps inside the canvas less this margin on each side.
  static constexpr float kNoticeMargin = 30, kNoticePadding = 14, kNoticeFontSize = 24;

  // The house ads come from `records` the first time an ad shows (the
  // game's texts are loaded by then); a click opens a store page through
  // `openStore` with the ad's store id.
  using Records = std::function<std::vector<HouseAd>()>;
  using OpenStore = std::function<void(const std::string& storeId)>;

  // Its views are made with the resources, which outlive it.
  static std::unique_ptr<DesktopAdOverlay> create(engine::Resources& resources, AdSimulator& ads,
                                                  DesktopNotice& notice, Records records = {},
                                                  OpenStore openStore = {});
  DesktopAdOverlay(engine::Resources& resources, AdSimulator& ads, DesktopNotice& notice,
                   Records records, OpenStore openStore);

  // Runs the ads' and the notice's clocks, then lays everything out from
  // their state.
  void update(float dt) override;
  const char* className() const override { return "DesktopAdOverlay"; }

  HouseAdView* footer() const { return footer_; }
  HouseAdView* rectangle() const { return rectangle_; }
  HouseAdView* bigBanner() const { return bigBanner_; }
  engine::LayerColor* interstitial() const { return interstitial_; }
  HouseAdView* interstitialCard() const { return interstitialCard_; }
  engine::LayerColor* closeBox() const { return closeBox_; }
  engine::LayerColor* movie() const { return movie_; }
  engine::LayerColor* noticeBox() const { return noticeBox_; }
  engine::Label* noticeLabel() const { return noticeLabel_; }

 private:
  // One ad slot: its view, and whether it was showing at the last layout.
  struct Slot {
    HouseAdView* view = nullptr;
    bool shown = false;
  };
  void layout();
  // Shows or hides a slot's view; a slot that appears takes the next ad.
  void showSlot(Slot& slot, bool shown);
  // What a touch that begins at `p` (canvas) lands on: an ad's view, or the
  // interstitial's close box or shade, or the movie; null when the game
  // gets it.
  engine::Node* hit(engine::Vec2 p) const;
  void release(engine::Node* target, engine::Vec2 p);

  AdSimulator& ads_;
  DesktopNotice& notice_;
  Records records_;
  OpenStore openStore_;
  std::vector<HouseAd> houseAds_;
  bool recordsRead_ = false;
  size_t nextAd_ = 0;
  Slot footerSlot_, bigBannerSlot_, rectangleSlot_, interstitialSlot_;
  HouseAdView* footer_ = nullptr;
  HouseAdView* rectangle_ = nullptr;
  HouseAdView* bigBanner_ = nullptr;
  engine::LayerColor* interstitial_ = nullptr;
  HouseAdView* interstitialCard_ = nullptr;
  engine::LayerColor* closeBox_ = nullptr;
  engine::LayerColor* movie_ = nullptr;
  engine::Label* movieCaption_ = nullptr;
  engine::LayerColor* countdown_ = nullptr;
  engine::LayerColor* noticeBox_ = nullptr;
  engine::Label* noticeLabel_ = nullptr;
  // What the touch in progress began on.
  engine::Node* pressed_ = nullptr;
};
