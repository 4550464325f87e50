#pragma once

#include <memory>

#include "desktop/HouseAd.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

// Draws one house ad on a light card of a given size, in one of two shapes:
// a strip for the banners (the icon on the left, the name over the line of
// text beside it, the button on the right) or a panel for the rectangle ad
// and the interstitial (the icon above the name, the line and the button,
// all centred). A small "AD" tag in a corner tells the ad from the game.
// It draws only: who shows it, where, and what a click does are its owner's.
class HouseAdView : public engine::Node {
 public:
  enum class Shape { Strip, Panel };

  // Its labels and icons are made with the resources, which outlive it.
  static std::unique_ptr<HouseAdView> create(engine::Resources& resources, Shape shape);
  HouseAdView(engine::Resources& resources, Shape shape);

  // Shows the ad (its icon loaded from the assets) and lays it out.
  void setAd(const HouseAd& ad);
  const HouseAd& ad() const { return ad_; }
  // Lays the card out again at the new size.
  void setContentSize(engine::Size size) override;
  // Whether a point in world space (the canvas) falls on the card.
  bool contains(engine::Vec2 world) const;

  engine::Sprite* icon() const { return icon_; }
  engine::Label* nameLabel() const { return name_; }
  engine::Label* lineLabel() const { return line_; }
  engine::Label* actionLabel() const { return actionCaption_; }
  engine::Label* tagLabel() const { return tag_; }

  const char* className() const override { return "HouseAdView"; }

 private:
  engine::Resources& resources_;
  void layout();
  void layoutStrip(engine::Size size);
  void layoutPanel(engine::Size size);

  Shape shape_;
  HouseAd ad_;
  engine::LayerColor* card_ = nullptr;
  engine::LayerColor* edge_ = nullptr;
  engine::Sprite* icon_ = nullptr;
  engine::Label* name_ = nullptr;
  engine::Label* line_ = nullptr;
  engine::LayerColor* action_ = nullptr;
  engine::Label* actionCaption_ = nullptr;
  engine::Label* tag_ = nullptr;
};
