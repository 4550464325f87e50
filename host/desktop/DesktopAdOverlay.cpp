/*
 * Draws what AdSimulator and DesktopNotice say is showing, and turns clicks on the ads into
 * closing them or opening the store. The views are built once in the constructor and kept; from
 * then on layout() shows, hides and places them from the current state. It runs once at creation,
 * every frame after both ticks, and again after a completed click. A touch is looked up by hit()
 * when pressed and again when released, and acts only if both find the same node.
 */
#include "desktop/DesktopAdOverlay.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/SystemFont.h"
#include "engine/TouchListener.h"

using engine::Color4B;
using engine::LayerColor;

namespace {

constexpr Color4B kInterstitialShade{0, 0, 0, 200};
constexpr Color4B kCloseBox{60, 60, 60, 255};
constexpr Color4B kMovieShade{0, 0, 0, 220};
constexpr Color4B kCountdown{255, 255, 255, 255};
constexpr Color4B kNoticeShade{0, 0, 0, 200};

engine::Label* caption(engine::Resources& resources, engine::Node* on, const std::string& text,
                       float size) {
  auto label = engine::Label::createWithSystemFont(resources, text, engine::kSystemFont, size);
  label->setTextColor({255, 255, 255, 255});
  return on->addChild(std::move(label), 1);
}

// Works in the node's own space, so the offsets of its parents are accounted for. The left and
// bottom edges count as inside and the right and top ones do not, so two boxes side by side never
// both claim a point.
bool inside(const engine::Node* node, engine::Vec2 world) {
  engine::Vec2 p = node->convertToNodeSpace(world);
  engine::Size size = node->getContentSize();
  return p.x >= 0 && p.y >= 0 && p.x < size.width && p.y < size.height;
}

}  // namespace

std::unique_ptr<DesktopAdOverlay> DesktopAdOverlay::create(engine::Resources& resources,
                                                           AdSimulator& ads, DesktopNotice& notice,
                                                           Records records, OpenStore openStore) {
  auto overlay = std::make_unique<DesktopAdOverlay>(resources, ads, notice, std::move(records),
                                                    std::move(openStore));
  // The first layout comes before any update, so nothing appears with the size and visibility it
  // was merely built with.
  overlay->layout();
  overlay->scheduleUpdate();
  return overlay;
}

DesktopAdOverlay::DesktopAdOverlay(engine::Resources& resources, AdSimulator& ads,
                                   DesktopNotice& notice, Records records, OpenStore openStore)
    : ads_(ads), notice_(notice), records_(std::move(records)), openStore_(std::move(openStore)) {
  using Shape = HouseAdView::Shape;
  // The child orders here and the order of the tests in hit() must agree: movie 4, interstitial 3,
  // rectangle 2, big banner 1, footer 0. The notice at 5 is drawn over them all but is not tested
  // there, so a click on it goes to whatever lies below.
  footer_ = addChild(HouseAdView::create(resources, Shape::Strip), 0);
  bigBanner_ = addChild(HouseAdView::create(resources, Shape::Strip), 1);
  rectangle_ = addChild(HouseAdView::create(resources, Shape::Panel), 2);
  rectangle_->setContentSize({kRectangleWidth, kRectangleHeight});
  interstitial_ = addChild(LayerColor::create(resources, kInterstitialShade), 3);
  interstitialCard_ = interstitial_->addChild(HouseAdView::create(resources, Shape::Panel));
  interstitialCard_->setContentSize({kInterstitialWidth, kInterstitialHeight});
  closeBox_ =
      interstitial_->addChild(LayerColor::create(kCloseBox, kCloseBoxSize, kCloseBoxSize), 1);
  caption(resources, closeBox_, "×", 36)->setPosition(kCloseBoxSize / 2, kCloseBoxSize / 2);
  footerSlot_.view = footer_;
  bigBannerSlot_.view = bigBanner_;
  rectangleSlot_.view = rectangle_;
  // The slot holds the card, the part that carries an ad; layout() switches the shade around it
  // separately.
  interstitialSlot_.view = interstitialCard_;

  movie_ = addChild(LayerColor::create(resources, kMovieShade), 4);
  countdown_ = movie_->addChild(LayerColor::create(resources, kCountdown));
  movieCaption_ = caption(resources, movie_, "Rewarded video", 32);
  noticeBox_ = addChild(LayerColor::create(resources, kNoticeShade), 5);
  noticeLabel_ = caption(resources, noticeBox_, "", kNoticeFontSize);
  noticeLabel_->setHorizontalAlignment(engine::TextHAlignment::Center);

  // An ad takes the clicks that land on it, before the game sees them.
  auto touches = engine::TouchListener::create();
  touches->setSwallowTouches(true);
  touches->onTouchBegan = [this](engine::Touch* t) {
    pressed_ = hit(t->getLocation());
    // False when no ad is under the touch, which leaves it to the game.
    return pressed_ != nullptr;
  };
  touches->onTouchEnded = [this](engine::Touch* t) {
    engine::Node* target = pressed_;
    pressed_ = nullptr;
    if (target) release(target, t->getLocation());
  };
  touches->onTouchCancelled = [this](engine::Touch*) { pressed_ = nullptr; };
  addEventListener(std::move(touches));
}

void DesktopAdOverlay::update(float dt) {
  // Time moves first, so layout() draws the state of this frame and not of the last.
  ads_.tick(dt);
  notice_.tick(dt);
  layout();
}

// Called on every layout, but picks an ad only when the slot goes from hidden to shown, so an ad
// does not change while it stands. The slots share one counter: with three records, counts 0, 1, 2
// and 3 give ads 0, 1, 2 and 0, whichever slot asks.
void DesktopAdOverlay::showSlot(Slot& slot, bool shown) {
  if (shown && !slot.shown) {
    // The records are read at the first showing of any slot and then never again, even if they
    // came back empty.
    if (!recordsRead_ && records_) houseAds_ = records_();
    recordsRead_ = true;
    // The check for an empty list also keeps the remainder from dividing by zero.
    if (!houseAds_.empty()) slot.view->setAd(houseAds_[nextAd_++ % houseAds_.size()]);
  }
  slot.shown = shown;
  slot.view->setVisible(shown);
}

engine::Node* DesktopAdOverlay::hit(engine::Vec2 p) const {
  // The movie and the interstitial claim every point while visible, so no click reaches the
  // banners or the game behind them.
  if (movie_->isVisible()) return movie_;
  if (interstitial_->isVisible()) {
    // The close box overlaps the card's corner, so it has to be asked first.
    if (inside(closeBox_, p)) return closeBox_;
    return interstitialCard_->contains(p) ? static_cast<engine::Node*>(interstitialCard_)
                                          : interstitial_;
  }
  for (HouseAdView* view : {rectangle_, bigBanner_, footer_})
    if (view->isVisible() && view->contains(p)) return view;
  return nullptr;
}

void DesktopAdOverlay::release(engine::Node* target, engine::Vec2 p) {
  // A click is a press and a release on the same thing.
  if (hit(p) != target) return;
  // The shade and the movie match neither case: a click on them is taken and does nothing.
  if (target == closeBox_) {
    ads_.closeInterstitial();
  } else if (auto* view = dynamic_cast<HouseAdView*>(target)) {
    // Following the interstitial's ad also closes it; the other ads stay up.
    if (view == interstitialCard_) ads_.closeInterstitial();
    if (openStore_ && !view->ad().storeId.empty()) openStore_(view->ad().storeId);
  }
  // Hides a closed interstitial now instead of at the next update.
  layout();
}

void DesktopAdOverlay::layout() {
  engine::Director* director = engine::Director::getInstance();
  engine::Size canvas = director->getVisibleSize();
  // The footer banner spans the bottom of the device frame, as a phone's
  // banner view does: the frame's lower band and, above it, the room the
  // game leaves free (the banner's height less the band's).
  engine::Letterbox box = director->getLetterbox();
  // The letterbox is in frame pixels and the nodes are in canvas units, so lengths are divided by
  // the scale; a scale of 0 counts as 1 to keep the divisions valid.
  float unit = box.scale > 0 ? box.scale : 1;
  engine::Size frame{box.outer.width / unit, box.outer.height / unit};
  // On a frame 1280 pixels wide at scale 2, the banner is 100 * 1280 / 640 = 200 pixels, or 100
  // canvas units.
  float footerHeight = ads_.footerHeight(box.outer.width) / unit;
  showSlot(footerSlot_, ads_.isFooterShown());
  footer_->setContentSize({frame.width, footerHeight});
  // The canvas starts inside the bands, so the frame's corner has negative coordinates: a band of
  // 40 pixels at scale 2 gives -20.
  footer_->setPosition(-box.bandWidth() / unit, -box.bandHeight() / unit);

  showSlot(bigBannerSlot_, ads_.isBigBannerShown());
  // The big banner fills the band the game keeps for it at the top of the
  // canvas, its top blank (the banner's height in frame pixels): the field
  // lowers its curtain there, and the other screens that show the banner
  // have only their sky there. It keeps the banner's shape, as wide as the
  // band's height allows, and never reaches down into the game's content.
  float bandHeight = AdSimulator::bigBannerHeight() / unit;
  float bannerWidth = std::min(canvas.width, bandHeight * kBigBannerWidth / kBigBannerHeight);
  bigBanner_->setContentSize({bannerWidth, bandHeight});
  bigBanner_->setPosition((canvas.width - bannerWidth) / 2, canvas.height - bandHeight);

  showSlot(rectangleSlot_, ads_.isRectangleShown());
  // Above the dialog's buttons, below its top.
  rectangle_->setPosition((canvas.width - kRectangleWidth) / 2,
                          canvas.height * 0.65f - kRectangleHeight / 2);

  showSlot(interstitialSlot_, ads_.isInterstitialShown());
  // hit() asks the shade's visibility, not the card's, so this line decides whether the
  // interstitial takes clicks.
  interstitial_->setVisible(ads_.isInterstitialShown());
  interstitial_->setContentSize(canvas);
  interstitialCard_->setPosition((canvas.width - kInterstitialWidth) / 2,
                                 (canvas.height - kInterstitialHeight) / 2);
  // Centres the box on the card's top right corner: on a canvas 640 wide, a card 400 wide ends at
  // (640 + 400) / 2 = 520.
  closeBox_->setPosition((canvas.width + kInterstitialWidth) / 2 - kCloseBoxSize / 2,
                         (canvas.height + kInterstitialHeight) / 2 - kCloseBoxSize / 2);

  movie_->setVisible(ads_.isMoviePlaying());
  movie_->setContentSize(canvas);
  // The share of the movie still to play: 1.5 of 3 seconds left gives 0.5, a bar of half width.
  float left = ads_.movieSecondsLeft() / AdSimulator::kMovieSeconds;
  countdown_->setContentSize({kCountdownBarWidth * left, kCountdownBarHeight});
  // Placed by the full width, so the bar's left end stays put while the right end draws in.
  countdown_->setPosition((canvas.width - kCountdownBarWidth) / 2,
                          (canvas.height - kCountdownBarHeight) / 2);
  movieCaption_->setPosition(canvas.width / 2, canvas.height / 2 + kCountdownBarHeight + 30);

  noticeBox_->setVisible(notice_.isShown());
  // The text and its wrapping width are set before the label is measured, because the box takes
  // its height from the wrapped text.
  noticeLabel_->setString(notice_.text());
  noticeLabel_->setDimensions(canvas.width - 2 * (kNoticeMargin + kNoticePadding), 0);
  engine::Size text = noticeLabel_->getContentSize();
  engine::Size notice{canvas.width - 2 * kNoticeMargin, text.height + 2 * kNoticePadding};
  noticeBox_->setContentSize(notice);
  // The top edge stays one margin below the canvas top, so a longer notice grows downwards.
  noticeBox_->setPosition(kNoticeMargin, canvas.height - kNoticeMargin - notice.height);
  noticeLabel_->setPosition(notice.width / 2, notice.height / 2);
}
