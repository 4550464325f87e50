/*
 * Builds one tall layer of setting rows or app cards and scrolls it by moving its own y between
 * two limits. Finger drags, bar drags, the wheel and flings all move it through setY() and then
 * refresh the ratio from which the menu places its knob. One touch is tracked at a time, from its
 * start to its release. A tap leaves the card's tag in selected_ for the menu to collect, and
 * setting presses go out through ask(). The content's height must be known first, since the limits
 * and the layout both follow from it.
 */
#include "scenes/menu/ScrollLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/Application.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/TouchListener.h"
#include "engine/WheelListener.h"
#include "scenes/MenuMode.h"
#include "services/Format.h"
#include "services/Helper.h"
#include "ui/InputRouting.h"
#include "ui/Palette.h"
#include "ui/Place.h"

ScrollLayer::ScrollLayer(const GameContext& context)
    : engine::Layer(context.canvas()), context_(context) {}

namespace {
// A finger has to travel this far before the list follows it.
constexpr float kMoveThreshold = 20;
// A fling this fast is stopped by a touch without selecting a card.
constexpr float kFastFling = 2;
// The shortest time a speed is divided by, in seconds, and also the time unit of fling speeds:
// velocity_ is the distance covered in this time and is applied once per step.
constexpr float kMinTime = 0.015f;
// A drag released sooner than this, in seconds, takes its speed from the whole travel instead of
// the last stretch.
constexpr float kQuickFlick = 0.2f;
// Applied once per step whatever the frame time: a speed of 10 becomes 9.5, then 9.025.
constexpr float kFriction = 0.95f;
// Serves as a speed per step and also as the distance from a limit at which the list snaps onto
// it.
constexpr float kStopSpeed = 0.05f;
constexpr float kCardRow = 304;
// The state caption's widest: app_button.png is 200 wide and its ends are
// round (radius 22 inside a 2-unit margin), so a caption keeps to the straight
// middle from x 24 to 176.
constexpr float kStateTextWidth = 152;
// In front of every row of the content.
constexpr int kHiddenRowGuardZ = 1000;
}  // namespace

std::unique_ptr<ScrollLayer> ScrollLayer::createScene(const GameContext& context) {
  return std::make_unique<ScrollLayer>(context);
}

std::unique_ptr<ScrollLayer> ScrollLayer::createWithInt(const GameContext& context, int mode) {
  auto layer = createScene(context);
  if (!layer->initWithInt(mode)) return nullptr;
  return layer;
}

ScrollLayer* ScrollLayer::initWithInt(int mode) {
  mode_ = mode;
  engine::Size visible = context().canvas();
  width_ = visible.width;
  height_ = visible.height;
  footer_ = Helper::getRealFooterH();
  // The builders return the height of what they laid out; another mode gives an empty list of
  // height 0.
  content_ = mode == menuMode::kSettings     ? buildSettings()
             : mode == menuMode::kSisterApps ? buildOtherGames()
                                             : 0;

  setAnchorPoint({0, 0});
  setContentSize({width_, content_});
  // At lowestY_ the content's top touches the header; at highestY_ its bottom touches the footer.
  // With height 960 and bars of 100, content of 1500 moves between -640 and 100. Content of 500
  // gives 360 for both limits, so it hangs from the header and does not scroll.
  lowestY_ = height_ - Helper::getHeaderH() - content_;
  scrollable_ = lowestY_ < footer_;
  highestY_ = scrollable_ ? footer_ : lowestY_;
  setPosition(0, lowestY_);
  // Must follow setPosition, because the ratio is worked out from the current place.
  setScrollRatio();

  ui::routeTouches(this);
  guardHiddenRows();
  addEventListener(engine::WheelListener::create(
      [this](engine::Vec2 at, engine::Vec2 drag) { return onWheel(at, drag); }));
  return this;
}

bool ScrollLayer::onWheel(engine::Vec2 at, engine::Vec2 drag) {
  if (!scrollable_ || !isInBand(at)) return false;
  // A finger on the list keeps it.
  if (tracking_) return true;
  // A running fling would go on moving the list in the next frame, on top of the wheel's step.
  stopFling();
  scrollTo(getPositionY() + drag.y);
  return true;
}

// The point is in screen coordinates, not the list's, so the band stays put while the list moves.
// Points exactly on either edge are outside.
bool ScrollLayer::isInBand(engine::Vec2 p) const {
  return p.y > footer_ && p.y < height_ - Helper::getHeaderH();
}

void ScrollLayer::guardHiddenRows() {
  // A row scrolled under the header or the footer is out of sight there, so
  // its buttons must not take a touch: in front of them, the list itself
  // takes every touch outside the band between the two (and ignores it).
  auto touches = engine::TouchListener::create();
  touches->setSwallowTouches(true);
  // The band is tested first so that a touch inside it is refused before onTouchBegan can start
  // tracking it.
  touches->onTouchBegan = [this](engine::Touch* t) {
    return !isInBand(Helper::locationFromTouch(t)) && onTouchBegan(t);
  };
  touches->onTouchMoved = [this](engine::Touch* t) { onTouchMoved(t); };
  touches->onTouchEnded = [this](engine::Touch* t) { onTouchEnded(t); };
  touches->onTouchCancelled = [this](engine::Touch* t) { onTouchCancelled(t); };
  engine::Node* guard = addChild(engine::Node::create(), kHiddenRowGuardZ);
  guard->addEventListener(std::move(touches));
}

// The callback holds this list's pointer, so it may only be given to something that does not
// outlive the list, such as its child buttons.
engine::MenuItem::Callback ScrollLayer::call(void (ScrollLayer::*handler)(engine::Node*)) {
  return [this, handler](engine::Node* sender) { (this->*handler)(sender); };
}

// The choice in force is a coloured picture that cannot be pressed; only the other one is a
// button. Its tag is 1 when pressing it turns the sound on. When muted, the marker stands on OFF
// at 489 and the button with tag 1 on ON at 301.
void ScrollLayer::putSettingRow(bool music, float y) {
  bool muted = music ? context().saved().checkMuteMe() : context().saved().checkMuteSe();
  float mid = width_ / 2;
  Place::sprite(context().resources(), this, "setting_frame.png", {0.5f, 0.5f}, {mid, y}, 0);
  Place::label(this, text(music ? "BGM" : "SE"), 26, Palette::kBlack, {0.5f, 0.5f}, {150, y}, 2);
  Place::label(this, text("ON"), 26, Palette::kBlack, {0.5f, 0.5f}, {301, y}, 2);
  Place::label(this, text("OFF"), 26, Palette::kBlack, {0.5f, 0.5f}, {489, y}, 2);
  if (engine::Sprite* marker = Place::sprite(context().resources(), this, "setting_button.png",
                                             {0.5f, 0.5f}, {muted ? 489.f : 301.f, y}, 1))
    marker->setColor(Palette::kMarked);
  Place::button(context().resources(), this, "setting_button.png", muted ? 1 : 0,
                call(music ? &ScrollLayer::meButton : &ScrollLayer::seButton),
                {muted ? 301.f : 489.f, y}, 1);
  Place::label(this, music ? text("MusicBy") : std::string(), 24, Palette::kBlack, {0.5f, 1},
               {mid, y - 60}, 1);
}

float ScrollLayer::buildSettings() {
  // Made before everything else because its wrapped height decides how tall the page is; it is
  // placed and added further down.
  auto help = Helper::makeLabel(text("TipsContent"), 24, Palette::kBlack,
                                engine::TextHAlignment::Left, width_ - 100);
  float tips = help->getContentSize().height;
  // The layout runs downwards from d, and the help text's height cancels out below it. With tips
  // 400, d is 1323, the first row is at 1263, the plate at 799, the help text runs from 730 to
  // 330, and the last two rows are at 245 and 95. A change to one of these offsets must be matched
  // in d.
  float d = tips + 593 + 30 + 300;
  float mid = width_ / 2;
  float y0 = d - 60;
  putSettingRow(true, y0);
  putSettingRow(false, y0 - 150);

  if (engine::Sprite* frame = Place::sprite(context().resources(), this, "setting_frame_m.png",
                                            {0.5f, 0.5f}, {mid, y0 - 300}, 0)) {
    engine::Size size = frame->getContentSize();
    Place::label(frame, text("Background"), 26, Palette::kBlack, {0.5f, 1},
                 {size.width / 2, size.height - 6}, 1);
    int current = context().saved().getBackground();
    // The four choices stand at x 68, 192, 316 and 440. The current background has no button, and
    // each other button carries its number as the tag that bgButton saves.
    for (int n = 1; n <= 4; ++n) {
      engine::Vec2 at = {68.f + 124.f * static_cast<float>(n - 1), size.height / 2 - 20};
      if (n == current) {
        if (engine::Sprite* mark = Place::sprite(context().resources(), frame,
                                                 "setting_button_s.png", {0.5f, 0.5f}, at, 1))
          mark->setColor(Palette::kMarked);
      } else {
        Place::button(context().resources(), frame, "setting_button_s.png", n,
                      call(&ScrollLayer::bgButton), at, 1);
      }
      Place::label(frame, ui::format("%d", n), 26, Palette::kBlack, {0.5f, 0.5f}, at, 1);
    }
  }

  float h = y0 - 300 - 150 + 55 - 30 - 39;
  if (engine::Sprite* plate =
          Place::sprite(context().resources(), this, "head_plate.png", {0.5f, 0.5f}, {mid, h}, 1)) {
    engine::Size size = plate->getContentSize();
    Place::label(plate, text("HowToPlayGame"), 30, Palette::kWhite, {0.5f, 0.5f},
                 {size.width / 2, size.height / 2}, 2);
  }
  help->setAnchorPoint({0.5f, 1});
  help->setPosition(mid, h - 69);
  addChild(std::move(help), 1);

  float p = h - 69 - tips - 30 - 55;
  struct Row {
    void (ScrollLayer::*handler)(engine::Node*);
    const char* key;
    float y;
  };
  for (Row row : {Row{&ScrollLayer::showPrivacyPolicy, "PrivacyPolicy", p},
                  Row{&ScrollLayer::sendBugReport, "bug_report", p - 150}}) {
    if (engine::MenuItemSprite* button =
            Place::button(context().resources(), this, "setting_frame.png", 0, call(row.handler),
                          {mid, row.y}, 1)) {
      engine::Size size = button->getContentSize();
      Place::label(button, text(row.key), 32, Palette::kBlack, {0.5f, 0.5f},
                   {size.width / 2, size.height / 2}, 1);
    }
  }
  return d;
}

float ScrollLayer::buildOtherGames() {
  auto apps = Helper::getIconInfos();
  // Wrapped inside the page so that a long line of the present text stays readable.
  auto title = Helper::makeLabel(text("OtherGamesCoinPresent"), 28, Palette::kBlack,
                                 engine::TextHAlignment::Center, width_ - 40);
  float band = title->getContentSize().height + 40;
  int n = static_cast<int>(apps.size());
  // An odd count rounds up to a full row. Five apps make three rows: with a title 40 high, band is
  // 80 and d is 3 * 304 + 80 + 40 = 1032, which puts the title at 992 and the rows at 785, 481 and
  // 177.
  float d = static_cast<float>((n + 1) / 2) * kCardRow + band + 40;
  title->setPosition(width_ / 2, d - band / 2);
  addChild(std::move(title), 1);

  for (int i = 0; i < n; ++i) {
    const auto& app = apps[static_cast<size_t>(i)];
    // Even indexes go left and odd ones right. The last 50 units of the width are left out of the
    // sum to keep the columns clear of the scroll bar: 147.5 and 442.5 for a width of 640.
    float x = (width_ - 50) * (i % 2 == 0 ? 0.25f : 0.75f);
    float y = d - band - 167 - kCardRow * static_cast<float>(i / 2);
    engine::Sprite* card =
        Place::sprite(context().resources(), this, "app_frame.png", {0.5f, 0.5f}, {x, y}, 1);
    if (!card) continue;
    // The tag is the app's index and is what a tap hands to the menu. It is set before the field
    // check, so an entry that is too short still shows an empty card.
    card->setTag(i);
    cards_.push_back(card);
    engine::Size size = card->getContentSize();
    if (app.size() < 4) continue;
    Place::sprite(context().resources(), card, app[0], {0.5f, 0.5f}, {128, 194}, 1);
    Place::label(card, app[1], 28, Palette::kBlack, {0.5f, 0.5f}, {128, 119}, 1);
    Place::sprite(context().resources(), card, "app_button.png", {0.5f, 0.5f}, {128, 50}, 1);
    bool installed = Helper::isAppInstalled(app);
    bool played = context().saved().isPlayed(app[3]);
    int tag = 1;
    // The three captions share one spot and exactly one is visible. Their order fixes tags 1 to 3,
    // which MenuLayer::showRowState relies on when the state changes.
    for (const char* key : {"Install", "GetCoins", "Play"}) {
      engine::Label* state =
          Place::label(card, text(key), 28, Palette::kBlack, {0.5f, 0.5f}, {128, 50}, 1);
      // The button's ends are round: a caption wider than its straight middle
      // (コインをもらう) is set smaller so it stays clear of them.
      float wide = state->getContentSize().width;
      // A caption 190 wide at size 28 is set to 28 * 152 / 190 = 22.4.
      if (wide > kStateTextWidth) state->setSystemFontSize(28 * kStateTextWidth / wide);
      state->setTag(tag);
      state->setVisible(tag == 1   ? !installed
                        : tag == 2 ? installed && !played
                                   : installed && played);
      ++tag;
    }
    if (engine::Sprite* mark =
            Place::sprite(context().resources(), card, "new_icon.png", {0.5f, 0.5f},
                          {size.width - 10, size.height - 10}, 0)) {
      mark->setTag(4);
      mark->setVisible(!played);
    }
  }
  return d;
}

// Without a handler the request is dropped. The buttons call this last, because the handler
// changes the scene and nothing should touch the list after that.
void ScrollLayer::ask(Request request) const {
  if (request_) request_(request);
}

// 1 means the top of the content is showing and 0 its end. Between -640 and 100, a y of -270 gives
// 370 / 740 = 0.5. Equal limits would divide by zero, so they give 0.
void ScrollLayer::setScrollRatio() {
  if (highestY_ == lowestY_) {
    ratio_ = 0;
    return;
  }
  ratio_ = std::clamp((highestY_ - getPositionY()) / (highestY_ - lowestY_), 0.0f, 1.0f);
}

// Does nothing for a list that fits. It neither limits y nor refreshes the ratio; callers do both.
void ScrollLayer::setY(float y) {
  if (scrollable_) setPositionY(y);
}

void ScrollLayer::scrollTo(float y) {
  setY(std::clamp(y, lowestY_, highestY_));
  setScrollRatio();
}

// The reverse of the knob placing in MenuLayer::update: the knob's middle goes to the finger. With
// height 960, bars of 100, gap 10 and knob 60, a touch at 480 gives c = 340 / 680 = 0.5, and
// limits of 100 and -640 then give y -270. Touches past the track's ends count as its ends.
void ScrollLayer::setSelfPositionWithScrollbar(float touchY) {
  float gap = Helper::getScrollbarUpSpan(), knob = Helper::getScrollKnobH();
  float c = (touchY - footer_ - gap - knob / 2) /
            (height_ - footer_ - Helper::getHeaderH() - 2 * gap - knob);
  c = std::clamp(c, 0.0f, 1.0f);
  setY(highestY_ + c * (lowestY_ - highestY_));
  setScrollRatio();
}

void ScrollLayer::stopFling() {
  flinging_ = false;
  unschedule("smoothScroll");
}

// Gives the pressed card its normal colour back and forgets it. The index is lost here, so a
// caller that needs the card reads it first.
void ScrollLayer::dropCandidate() {
  if (candidate_ < 0) return;
  cards_[static_cast<size_t>(candidate_)]->setColor(Palette::kWhite);
  candidate_ = -1;
}

bool ScrollLayer::onTouchBegan(engine::Touch* touch) {
  // A second finger is accepted but does nothing: the move and end handlers compare ids and follow
  // only the first.
  if (tracking_) return true;
  tracking_ = true;
  trackedId_ = touch->getId();
  engine::Vec2 p = Helper::locationFromTouch(touch);
  start_ = p;
  // Tracked without starting a drag, so a touch on the header or footer moves nothing, and no
  // other finger is followed until it lifts.
  if (!isInBand(p)) return true;
  // Tested before the cards, so a press in the bar's zone cannot select one. The list jumps to the
  // finger at once.
  if (scrollable_ && p.x >= width_ - kBarZone) {
    barDrag_ = true;
    stopFling();
    setSelfPositionWithScrollbar(p.y);
    return true;
  }
  listDrag_ = true;
  dragTime_ = 0;
  moveTime_ = 0;
  schedule([this](float dt) { addTime(dt); }, "addTime");
  previous_ = p;
  reference_ = p;
  // Has to be checked before stopFling below clears flinging_.
  if (!(flinging_ && std::fabs(velocity_.y) >= kFastFling)) {
    // The cards' boxes are relative to the list, so the list's own position is taken off the touch
    // first.
    engine::Vec2 local = {p.x - getPositionX(), p.y - getPositionY()};
    for (size_t i = 0; i < cards_.size(); ++i) {
      if (cards_[i]->getBoundingBox().containsPoint(local)) {
        cards_[i]->setColor(Palette::kPressedTint);
        candidate_ = static_cast<int>(i);
        break;
      }
    }
  }
  // 1 is a press that has not moved, 2 a drag, and 0 no list touch.
  phase_ = 1;
  stopFling();
  return true;
}

void ScrollLayer::onTouchMoved(engine::Touch* touch) {
  if (!tracking_ || touch->getId() != trackedId_) return;
  engine::Vec2 p = Helper::locationFromTouch(touch);
  if (barDrag_) {
    setSelfPositionWithScrollbar(p.y);
    return;
  }
  if (!listDrag_) return;
  if (!moved_) {
    // Only vertical travel counts. The starting points are then moved to the finger so that the
    // list does not jump by the threshold: pressed at 300, a move to 310 is ignored, 325 starts
    // the drag, and 331 moves the list by 6.
    if (std::fabs(p.y - reference_.y) < kMoveThreshold) return;
    reference_ = p;
    previous_ = p;
    moved_ = true;
  }
  // Once the list follows the finger the touch is no longer a tap, so the release selects nothing.
  dropCandidate();
  // Restarted at each move, so at release it tells how long ago the finger last moved.
  moveTime_ = 0;
  phase_ = 2;
  setY(std::clamp(getPositionY() + (p.y - previous_.y), lowestY_, highestY_));
  setScrollRatio();
  start_ = p;
  previous_ = p;
}

void ScrollLayer::onTouchEnded(engine::Touch* touch) {
  if (!tracking_ || touch->getId() != trackedId_) return;
  engine::Vec2 p = Helper::locationFromTouch(touch);
  if (barDrag_) {
    barDrag_ = false;
    setSelfPositionWithScrollbar(p.y);
    tracking_ = false;
    return;
  }
  if (!listDrag_) {
    tracking_ = false;
    return;
  }
  listDrag_ = false;
  moved_ = false;
  // The drag timers only matter while a finger is down.
  unschedule("addTime");
  // A candidate still set here means the finger never dragged the list. Its tag is read before
  // dropCandidate forgets it, and the menu collects it in its next update.
  if (candidate_ >= 0) {
    selected_ = cards_[static_cast<size_t>(candidate_)]->getTag();
    dropCandidate();
  }
  if (phase_ == 2) {
    // The lower bound keeps the division sound when press and release fall in the same frame.
    float t = std::max(dragTime_, kMinTime);
    if (t < kQuickFlick) {
      // A travel of 100 in 0.1 seconds gives 100 * 0.015 / 0.1 = 15 units per step.
      velocity_ = {(p.x - reference_.x) * kMinTime / t, (p.y - reference_.y) * kMinTime / t};
    } else {
      // A longer drag counts only the stretch since the last move: 8 units in 0.02 seconds give 6
      // per step.
      float m = std::max(moveTime_, kMinTime);
      velocity_.x = (p.x - previous_.x) * kMinTime / m;
      // A finger that rested before letting go leaves the list where it is.
      velocity_.y = std::fabs(previous_.y - p.y) > 2 ? (p.y - previous_.y) * kMinTime / m : 0;
    }
    flinging_ = true;
    schedule([this](float dt) { smoothScroll(dt); }, "smoothScroll");
  }
  phase_ = 0;
  tracking_ = false;
}

void ScrollLayer::addTime(float dt) {
  dragTime_ += dt;
  moveTime_ += dt;
}

// One step of a fling, run every frame until stopFling. Beyond a limit the list goes back by a
// fifth of the distance left, so 10 units over becomes 8, then 6.4, and it snaps on when less than
// kStopSpeed remains.
void ScrollLayer::smoothScroll(float) {
  float y = getPositionY();
  for (float limit : {highestY_, lowestY_}) {
    bool beyond = limit == highestY_ ? y > limit : y < limit;
    if (!beyond) continue;
    if (std::fabs(y - limit) < kStopSpeed) {
      setY(limit);
      stopFling();
    } else {
      velocity_ = {0, (limit - y) * 0.2f};
      setY(y + velocity_.y);
    }
    setScrollRatio();
    return;
  }
  // The frame time is not used, so a fling of 15 covers just under 15 * 0.95 / 0.05 = 285 units if
  // no limit is in the way.
  velocity_ = {velocity_.x * kFriction, velocity_.y * kFriction};
  y += velocity_.y;
  // A fling that reaches an end stops there without bouncing.
  if (y > highestY_ || y < lowestY_) {
    setY(std::clamp(y, lowestY_, highestY_));
    stopFling();
  } else {
    setY(y);
    if (std::fabs(velocity_.y) < kStopSpeed) stopFling();
  }
  setScrollRatio();
}

void ScrollLayer::meButton(engine::Node* sender) {
  context().sound().playButton();
  // Tag 1 asks for music on, so any other tag mutes. The returned state decides whether the music
  // starts or stops at once.
  bool muted = context().saved().setMuteMe(sender->getTag() != 1);
  if (muted)
    context().sound().stopBGM();
  else
    context().sound().playBGM();
  // The reload builds the row again, which swaps the marker and the button.
  ask(Request::kReload);
}

void ScrollLayer::seButton(engine::Node* sender) {
  // The click is heard only when effects are on after this press.
  bool muted = context().saved().setMuteSe(sender->getTag() != 1);
  if (!muted) context().sound().playButton();
  ask(Request::kReload);
}

void ScrollLayer::bgButton(engine::Node* sender) {
  context().sound().playButton();
  // Saved before the request at the end, which makes the menu open the field.
  context().saved().setBackground(sender->getTag());
  if (context().saved().getTutorial() >= Helper::kTutorialEnd &&
      context().saved().canShowInterstitialAdByTime())
    context().host().showInterstitialAd();
  ask(Request::kField);
}

void ScrollLayer::showPrivacyPolicy(engine::Node*) {
  context().sound().playButton();
  // The window is given the menu rather than this list, because MenuLayer looks for it among its
  // own children to pause its update and to close it on Back.
  Helper::showPrivacySettingsWindow(getParent());
}

void ScrollLayer::sendBugReport(engine::Node*) {
  context().sound().playButton();
  std::string platform = engine::Application::getPlatformName();
  // The c_str() pointers belong to temporary strings that live until the end of this statement, so
  // the formatting has to be finished within it.
  std::string subject = ui::format("%s - %s - %s", text("app_name").c_str(), platform.c_str(),
                                   text("bug_report").c_str());
  // The prompt comes first and the version and device details follow below a rule, leaving the
  // player room to write above them.
  std::string body = text("write_bug_here") +
                     "\n\n----------\nApp ver: " + context().host().getAppVersion() +
                     "\nOS ver: " + context().host().getOsVersionStr() +
                     "\nDevice: " + context().host().getDeviceName();
  context().host().composeMail(Helper::getMailAddress(), subject, body);
}
