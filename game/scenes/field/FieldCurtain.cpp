/*
 * Moves the band over the field one step per call and keeps the big banner in step with it. build
 * must come first, as it creates the nodes that raise and lower move. lower shows the banner once
 * the band is down and stamps the time, and holds reads that stamp to keep visitors waiting.
 * bannerShown_ records whether a banner was shown, so a fresh one is loaded only after one has
 * been used.
 */
#include "scenes/field/FieldCurtain.h"

#include <algorithm>
#include <utility>

#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/Runtime.h"
#include "services/Format.h"
#include "services/Helper.h"
#include "ui/Palette.h"
#include "ui/Text.h"
#include "ui/TintedButton.h"

void FieldCurtain::build(const GameContext& context, engine::Node* layer, engine::Size visible,
                         float topBlank, const TimeAndTimeType& time, bool cameraShown,
                         std::function<void(engine::Node*)> onCamera) {
  visible_ = visible;
  // Stored before setClock runs below, which reads the caption through it.
  context_ = context;
  topBlank_ = topBlank;
  float w = visible.width, h = visible.height;
  auto curtain = engine::LayerColor::create({0, 0, 0, 255}, w, topBlank);
  curtain->setPosition(0, h);
  curtain->setName("curtain");
  curtain_ = layer->addChild(std::move(curtain), 501);
  bannerShown_ = false;
  bannerTime_ = 0;

  auto strip = engine::LayerColor::create(Palette::kTextBand, w, 40);
  // Placed below the band's own bottom edge; as a child, the strip travels with the band.
  strip->setPosition(0, -40);
  auto clock = Helper::makeLabel("", 26, Palette::kBlack, engine::TextHAlignment::Left, 0);
  clock->setAnchorPoint({0, 0.5f});
  clock->setPosition(10, 20);
  clock->setName("clock");
  clock_ = strip->addChild(std::move(clock), 1);
  curtain_->addChild(std::move(strip), 1);
  setClock(time);

  auto menu = engine::Menu::create(context.resources());
  menu->setPosition(0, 0);
  if (auto camera = TintedButton::create(context.resources(), "camera.png", std::move(onCamera))) {
    camera->setAnchorPoint({0, 1});
    camera->setPosition(2, -42);
    camera->setName("camera");
    camera->setVisible(cameraShown);
    camera_ = menu->addChild(std::move(camera));
  }
  curtain_->addChild(std::move(menu), 1);
}

engine::Node* FieldCurtain::node() const {
  return curtain_;
}

void FieldCurtain::setClock(const TimeAndTimeType& time) {
  // clock_ is set only in build, after context_, so this check also covers the context used below.
  if (!clock_) return;
  clock_->setString(
      ui::format("%s %s %s", ui::text(*context_, "Time").c_str(), time.text.c_str(), time.label));
  clock_->setTextColor({0, 0, 0, 255});
}

void FieldCurtain::setCameraShown(bool shown) {
  if (camera_) camera_->setVisible(shown);
}

void FieldCurtain::raise() {
  // The cap stops the last step from overshooting the resting height.
  curtain_->setPositionY(std::min(curtain_->getPositionY() + kStep, visible_.height));
}

void FieldCurtain::lower(int64_t now) {
  float down = visible_.height - topBlank_;
  float y = curtain_->getPositionY();
  if (y > down) {
    y -= kStep;
    // The last step is cut to land exactly on the resting place, and only this arrival starts the
    // hold.
    if (y <= down) {
      y = down;
      bannerShown_ = true;
      bannerTime_ = now;
      host().showBigBannerAd();
    }
    curtain_->setPositionY(y);
  } else if (!bannerShown_) {
    // The band is already down but its banner was dropped: show one again without a new time
    // stamp.
    bannerShown_ = true;
    host().showBigBannerAd();
  }
}

// A difference of 10 still holds. At 11 the stamp is cleared, but this call still answers true;
// the next one answers false.
bool FieldCurtain::holds(int64_t now) {
  if (!bannerShown_ || bannerTime_ < 1) return false;
  if (static_cast<int64_t>(engine::Runtime::timeDifference(now, bannerTime_)) > kBannerHoldSeconds)
    bannerTime_ = 0;
  return true;
}

void FieldCurtain::dropBanner() {
  if (!bannerShown_) return;
  host().hideBigBannerAd();
  bannerShown_ = false;
  host().loadBigBannerAd();
}

void FieldCurtain::releaseBanner() {
  host().hideBigBannerAd();
  if (bannerShown_) {
    bannerShown_ = false;
    host().loadBigBannerAd();
  }
}

void FieldCurtain::hideForPicture() {
  if (curtain_) curtain_->setPositionY(visible_.height);
  setCameraShown(false);
}
