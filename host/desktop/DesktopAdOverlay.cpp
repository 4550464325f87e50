#include "desktop/DesktopAdOverlay.h"

#include "engine/Director.h"
#include "engine/Label.h"

using engine::Color4B;
using engine::LayerColor;

namespace {

constexpr Color4B kPlaceholder{128, 128, 128, 255};
constexpr Color4B kPanel{160, 160, 160, 255};
constexpr Color4B kMovieShade{0, 0, 0, 220};
constexpr Color4B kCountdown{255, 255, 255, 255};
constexpr Color4B kNoticeShade{0, 0, 0, 200};

// A caption centred on a placeholder, so a player can tell an ad slot from the game.
engine::Label* caption(engine::Node* on, const std::string& text, float size) {
  auto label = engine::Label::createWithSystemFont(text, "/system/fonts/DroidSans.ttf", size);
  label->setTextColor({255, 255, 255, 255});
  return on->addChild(std::move(label), 1);
}

}  // namespace

std::unique_ptr<DesktopAdOverlay> DesktopAdOverlay::create(AdSimulator& ads,
                                                           DesktopNotice& notice) {
  auto overlay = std::make_unique<DesktopAdOverlay>(ads, notice);
  overlay->layout();
  overlay->scheduleUpdate();
  return overlay;
}

DesktopAdOverlay::DesktopAdOverlay(AdSimulator& ads, DesktopNotice& notice)
    : ads_(ads), notice_(notice) {
  footer_ = addChild(LayerColor::create(kPlaceholder), 0);
  bigBanner_ = addChild(LayerColor::create(kPanel, kBigBannerWidth, kBigBannerHeight), 1);
  rectangle_ = addChild(LayerColor::create(kPanel, kRectangleWidth, kRectangleHeight), 2);
  movie_ = addChild(LayerColor::create(kMovieShade), 3);
  countdown_ = movie_->addChild(LayerColor::create(kCountdown));
  footerCaption_ = caption(footer_, "AD", 22);
  caption(bigBanner_, "AD", 28)->setPosition(kBigBannerWidth / 2, kBigBannerHeight / 2);
  caption(rectangle_, "AD", 40)->setPosition(kRectangleWidth / 2, kRectangleHeight / 2);
  movieCaption_ = caption(movie_, "Rewarded video", 32);
  noticeBox_ = addChild(LayerColor::create(kNoticeShade), 4);
  noticeLabel_ = caption(noticeBox_, "", kNoticeFontSize);
  noticeLabel_->setHorizontalAlignment(engine::TextHAlignment::Center);
}

void DesktopAdOverlay::update(float dt) {
  ads_.tick(dt);
  notice_.tick(dt);
  layout();
}

void DesktopAdOverlay::layout() {
  engine::Director* director = engine::Director::getInstance();
  engine::Size canvas = director->getVisibleSize();
  float footerHeight =
      ads_.footerHeight(director->getFrameSize().width) / director->getContentScale();

  footer_->setVisible(ads_.isFooterShown());
  footer_->setContentSize({canvas.width, footerHeight});
  footer_->setPosition(0, 0);
  footerCaption_->setPosition(canvas.width / 2, footerHeight / 2);

  bigBanner_->setVisible(ads_.isBigBannerShown());
  // Over the open field, clear of the game's buttons along the bottom.
  bigBanner_->setPosition((canvas.width - kBigBannerWidth) / 2, canvas.height / 2);

  rectangle_->setVisible(ads_.isRectangleShown());
  rectangle_->setPosition((canvas.width - kRectangleWidth) / 2,
                          canvas.height * 0.65f - kRectangleHeight / 2);

  movie_->setVisible(ads_.isMoviePlaying());
  movie_->setContentSize(canvas);
  float left = ads_.movieSecondsLeft() / AdSimulator::kMovieSeconds;
  countdown_->setContentSize({kCountdownBarWidth * left, kCountdownBarHeight});
  countdown_->setPosition((canvas.width - kCountdownBarWidth) / 2,
                          (canvas.height - kCountdownBarHeight) / 2);
  movieCaption_->setPosition(canvas.width / 2, canvas.height / 2 + kCountdownBarHeight + 30);

  noticeBox_->setVisible(notice_.isShown());
  noticeLabel_->setString(notice_.text());
  noticeLabel_->setDimensions(canvas.width - 2 * (kNoticeMargin + kNoticePadding), 0);
  engine::Size text = noticeLabel_->getContentSize();
  engine::Size box{canvas.width - 2 * kNoticeMargin, text.height + 2 * kNoticePadding};
  noticeBox_->setContentSize(box);
  noticeBox_->setPosition(kNoticeMargin, canvas.height - kNoticeMargin - box.height);
  noticeLabel_->setPosition(box.width / 2, box.height / 2);
}
