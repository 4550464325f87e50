/*
 * Frames a ScrollLayer with a header, a footer and a drawn scroll bar, then steers them frame by
 * frame. The list reports back in two ways: update() polls its scroll ratio and selected card,
 * while setting presses arrive through the request handler and become scene changes. With the
 * sister apps a one-second timer also refreshes each row and the coin count. The list has to exist
 * before the scroll bar is built, because the bar is hidden when the content fits.
 */
#include "scenes/menu/MenuLayer.h"

#include <algorithm>

#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/Sprite.h"
#include "scenes/MenuMode.h"
#include "scenes/Navigator.h"
#include "scenes/menu/ScrollLayer.h"
#include "services/Helper.h"
#include "ui/CoinCounter.h"
#include "ui/InputRouting.h"
#include "ui/InterstitialLayer.h"
#include "ui/Palette.h"
#include "ui/Place.h"
#include "ui/SceneHolding.h"
#include "ui/TintedButton.h"

namespace {
// The privacy settings window is found by this name.
const char* const kPrivacyWindow = "modal_base";
}  // namespace

std::unique_ptr<engine::Scene> MenuLayer::sceneWithInt(const GameContext& context, int mode,
                                                       float offset) {
  return ui::sceneHolding(createWithInt(context, mode, offset));
}

std::unique_ptr<MenuLayer> MenuLayer::createScene(const GameContext& context) {
  return std::make_unique<MenuLayer>(context);
}

std::unique_ptr<MenuLayer> MenuLayer::createWithInt(const GameContext& context, int mode,
                                                    float offset) {
  auto layer = createScene(context);
  if (!layer->initWithInt(mode, offset)) return nullptr;
  return layer;
}

MenuLayer* MenuLayer::initWithInt(int mode, float offset) {
  setName("MenuLayer");
  setResumeDialogTag(kResumeTag);
  mode_ = mode;
  resetIdle();
  leaving_ = false;
  context().sound().playBGM();

  engine::Size visible = context().canvas();
  float w = visible.width, h = visible.height, footer = Helper::getRealFooterH();
  // The z orders make the frame work: page at 0, list at 1, header and footer at 10, so rows that
  // scroll past the middle disappear behind the bars.
  Place::color(this, Palette::kPage, w, h, {0, 0}, 0);
  buildHeader(w, h);
  buildFooter(w, footer);

  if (auto list = ScrollLayer::createWithInt(context(), mode)) {
    list_ = addChild(std::move(list), 1);
    // A reload opens the same mode again from the top, because the setting rows are built once
    // from the saved values. The other request leaves for the field.
    list_->setRequestHandler([this](ScrollLayer::Request request) {
      if (request == ScrollLayer::Request::kReload)
        Navigator::toMenu(context(), mode_, 0);
      else
        Navigator::toField(context());
    });
    // The list starts with its top under the header. A larger y moves the content up, and scrollTo
    // stops it at the end; zero or a negative offset leaves it at the top.
    if (offset > 0) list_->scrollTo(list_->getPositionY() + offset);
  }
  buildScrollBar(w, h, footer);

  scheduleUpdate();
  if (mode == menuMode::kSisterApps) {
    apps_ = Helper::getIconInfos();
    schedule([this](float dt) { checkApp(dt); }, "checkApp", 1.0f);
  }
  ui::routeKeyReleases(this);
  context().host().showFooterAd();
  context().host().hideRectangleAd();
  context().host().hideBigBannerAd();
  return this;
}

// The bar's top meets the top of the canvas, and its 4-unit edge lies at the bottom, facing the
// list. The footer mirrors this with its edge at the top.
void MenuLayer::buildHeader(float w, float h) {
  float head = Helper::getHeaderH();
  engine::LayerColor* header = Place::color(this, Palette::kMenuBar, w, head, {0, h - head}, 10);
  Place::color(header, Palette::kMenuEdge, w, 4, {0, 0}, 0);

  coins_ = CoinCounter::putBoxed(context().resources(), header, {w - 3, 7}, 1);
  if (auto box = engine::Sprite::create(context().resources(), "bar_frame_1_2.png")) {
    box->setAnchorPoint({0, 0});
    box->setPosition(3, 7);
    engine::Sprite* title = header->addChild(std::move(box), 1);
    engine::Size size = title->getContentSize();
    if (mode_ == menuMode::kSettings) {
      Place::label(title, text("setting_sign"), 30, Palette::kBlack, {0.5f, 0.5f},
                   {size.width * 0.3f, size.height / 2}, 1);
      Place::label(title, "ver " + context().saved().getCurrentVersion(), 24, Palette::kBlack,
                   {1, 0}, {size.width - 10, 10}, 1);
    } else {
      Place::label(title, text("CoinPresentShort"), 30, Palette::kBlack, {0.5f, 0.5f},
                   {size.width / 2, size.height / 2}, 1);
    }
  }
}

// The settings get two buttons at a quarter and three quarters of the width (160 and 480 of 640);
// otherwise Back stands alone in the middle.
void MenuLayer::buildFooter(float w, float footer) {
  engine::LayerColor* bar = Place::color(this, Palette::kMenuBar, w, footer, {0, 0}, 10);
  Place::color(bar, Palette::kMenuEdge, w, 4, {0, footer - 4}, 0);

  struct Button {
    int tag;
    const char* caption;
    float x;
    void (MenuLayer::*handler)(engine::Node*);
  };
  std::vector<Button> buttons;
  if (mode_ == menuMode::kSettings)
    buttons = {{1, "Back", w / 4, &MenuLayer::backCallback},
               {2, "support_page", 3 * w / 4, &MenuLayer::supportCallback}};
  else
    buttons = {{1, "Back", w / 2, &MenuLayer::backCallback}};
  float y = footer - 80;
  auto menu = engine::Menu::create(context().resources());
  menu->setPosition(0, 0);
  for (const Button& b : buttons) {
    // The handler is copied into the lambda because the button table is gone by the time a button
    // is pressed.
    auto item =
        TintedButton::create(context().resources(), "button_1_2.png", b.tag,
                             [this, handler = b.handler](engine::Node* s) { (this->*handler)(s); });
    if (!item) continue;
    item->setPosition(b.x, y);
    menu->addChild(std::move(item));
    Place::label(this, text(b.caption), 36, Palette::kBlack, {0.5f, 0.5f}, {b.x, y}, 12);
  }
  addChild(std::move(menu), 11);
}

// The knob starts at the top of the track, matching a list that starts at its top. With h 960,
// bars of 100, a gap of 10 and a knob of 60, the track is 740 high from 110 to 850, and the knob
// sits at 790. Track, knob and both shades are all centred on w - 17.
void MenuLayer::buildScrollBar(float w, float h, float footer) {
  float gap = Helper::getScrollbarUpSpan(), knob = Helper::getScrollKnobH();
  float head = Helper::getHeaderH();
  float track = h - head - footer - 2 * gap;
  float knobY = h - head - gap - knob;
  track_ = Place::color(this, Palette::kTrack, 14, track, {w - 24, footer + gap}, 10);
  trackShade_ = Place::color(this, Palette::kTrackShade, 24, track, {w - 29, footer + gap}, 11);
  knob_ = Place::color(this, Palette::kKnob, 20, knob, {w - 27, knobY}, 11);
  knobShade_ = Place::color(this, Palette::kKnobShade, 30, knob, {w - 32, knobY}, 12);
  trackShade_->setVisible(false);
  knobShade_->setVisible(false);
  if (!list_ || !list_->isScrollable()) {
    track_->setVisible(false);
    knob_->setVisible(false);
  }
}

// While the privacy window is open the idle time restarts every frame and the list is not read.
void MenuLayer::update(float dt) {
  if (getChildByName(kPrivacyWindow)) {
    resetIdle();
    return;
  }
  if (!updateIdle(dt) || !list_) return;

  if (list_->isScrollable()) {
    // Ratio 1 is the top of the list and puts the knob at the top. With a track of 740 at 110 and
    // a knob of 60 the room is 680, so ratio 0.5 gives 450.
    float trackY = track_->getPositionY();
    float room = track_->getContentSize().height - knob_->getContentSize().height;
    float y = trackY + list_->getScrollRatio() * room;
    // A moving knob counts as activity, so a fling that runs on without a finger also keeps the
    // idle time from building up.
    if (y != knob_->getPositionY()) resetIdle();
    knob_->setPositionY(y);
    knobShade_->setPositionY(y);
    // The shades light the bar while a finger drives it.
    bool dragging = list_->isBarDragging();
    trackShade_->setVisible(dragging);
    knobShade_->setVisible(dragging);
  }

  // A tapped card waits in the list as an index until this poll. Setting it back to -1 makes one
  // tap act once; otherwise the next frame would act on it again.
  int selected = list_->getSelectedIndex();
  if (selected >= 0) {
    resetIdle();
    context().sound().playButton();
    list_->setSelectedIndex(-1);
    if (mode_ == menuMode::kSisterApps) actOnApp(selected);
  }
}

// An app that is not installed leads to the store and pays nothing. The first press on an
// installed one pays the coins and marks it played before opening it, so later presses only open
// it.
void MenuLayer::actOnApp(int index) {
  if (index >= static_cast<int>(apps_.size())) return;
  const auto& app = apps_[static_cast<size_t>(index)];
  if (app.size() < 4) return;
  if (!context().host().isAlreadyInstalled(app[2])) {
    context().host().toStore(app[2]);
    return;
  }
  if (!context().saved().isPlayed(app[3])) {
    context().saved().addCoin(Helper::getPlayBonusCoin());
    context().saved().setPlayed(app[3]);
    context().sound().playCoin();
    refreshCoins();
    showRowState(index, true, true);
  }
  context().host().toApp(app[2]);
}

// Tags 1 to 3 are the three captions laid on one spot by ScrollLayer::buildOtherGames, and tag 4
// is the new mark. Installed but not played gives false, true, false, true: the coin caption and
// the mark. Both callers have checked list_ before this uses it.
void MenuLayer::showRowState(int index, bool installed, bool played) {
  const auto& cards = list_->getCards();
  if (index >= static_cast<int>(cards.size())) return;
  engine::Node* card = cards[static_cast<size_t>(index)];
  bool shown[] = {!installed, installed && !played, installed && played, !played};
  for (int tag = 1; tag <= 4; ++tag)
    if (engine::Node* child = card->getChildByTag(tag)) child->setVisible(shown[tag - 1]);
}

// Installing happens outside the game, so the state is asked for again each second. Entries with
// fewer than four fields are passed over, as their cards carry no captions.
void MenuLayer::checkApp(float) {
  if (!list_) return;
  for (size_t i = 0; i < apps_.size(); ++i) {
    const auto& app = apps_[i];
    if (app.size() < 4) continue;
    showRowState(static_cast<int>(i), Helper::isAppInstalled(app),
                 context().saved().isPlayed(app[3]));
  }
  refreshCoins();
}

void MenuLayer::refreshCoins() {
  coins_.refresh();
}

// The footer button and the Back key both end here. leaving_ lets only the first press through, so
// the ad and the scene change are not asked for twice.
void MenuLayer::backCallback(engine::Node*) {
  if (leaving_ || (mode_ != menuMode::kSisterApps && mode_ != menuMode::kSettings)) return;
  leaving_ = true;
  resetIdle();
  context().sound().playButton();
  if (context().saved().getTutorial() >= Helper::kTutorialEnd &&
      context().saved().canShowInterstitialAdByTime())
    context().host().showInterstitialAd();
  if (mode_ == menuMode::kSisterApps) unschedule("checkApp");
  Navigator::toField(context());
}

void MenuLayer::supportCallback(engine::Node*) {
  resetIdle();
  context().sound().playButton();
  context().host().toHomepage();
}

// Back closes the topmost thing first: the privacy window, then nothing while the resume dialog is
// up, and only then the menu itself. The null sender is fine because backCallback does not use it.
void MenuLayer::onKeyReleased(engine::KeyCode key) {
  if (key != engine::KeyCode::Back) return;
  if (engine::Node* window = getChildByName(kPrivacyWindow)) {
    window->removeAllChildren();
    window->removeFromParent();
    return;
  }
  if (isResumeDialogShown()) return;
  backCallback(nullptr);
}
