/*
 * Scrolls one inner container along a single axis by touch, wheel or jumps, and clips its children
 * to its own bounds. A touch runs through press, drag and release; a fast release starts a fling
 * and a slow one past an end starts a spring back, both carried on frame by frame in update.
 * Positions along the axis rise from low(), the top or right end, to high(), the bottom or left
 * end. Moves go through moveTo, which also tells the listener about them.
 */
#include "engine/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/Renderer.h"
#include "engine/TouchListener.h"
#include "engine/WheelListener.h"

namespace engine {

namespace {
// How far a finger that started on a widget inside the view must move along
// the axis before the view takes the drag over.
constexpr float kTakeOverDistance = 8.0f;
// The release speed is measured over this much of the finger's recent path;
// a finger that rested this long before letting go does not fling.
constexpr double kSpeedWindow = 0.1;
constexpr double kStillTime = 0.07;
// Slower releases (units per second) do not fling.
constexpr float kMinFlingSpeed = 50.0f;
constexpr float kMaxFlingSpeed = 5000.0f;
// A fling slows exponentially: its speed falls by e every 1/4 s inside the
// limits and much faster past an end. It stops below the stop speed.
constexpr float kFriction = 4.0f;
constexpr float kFrictionPastEnd = 30.0f;
constexpr float kStopSpeed = 10.0f;
// A spring back closes the gap by e every 1/12 s and snaps when this close.
constexpr float kBounceRate = 12.0f;
constexpr float kBounceSnap = 0.5f;
// Past an end the finger moves the content half as far.
constexpr float kPullResistance = 0.5f;
// The view's own bar.
constexpr float kBarWidth = 4.0f;
constexpr float kBarMargin = 3.0f;
constexpr float kBarMinLength = 16.0f;
constexpr Color4B kBarColor{128, 128, 128, 160};
}  // namespace

ScrollView::ScrollView() {
  setAnchorPoint({0, 0});
  auto inner = Node::create();
  inner->setAnchorPoint({0, 0});
  inner_ = addChild(std::move(inner));

  auto listener = TouchListener::create();
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [this](Touch* t) {
    Vec2 p = t->getLocation();
    if (!isShown() || !showsPoint(p) || isClippedAway(this, p)) return false;
    press(*t, true);
    return true;
  };
  listener->onTouchMoved = [this](Touch* t) { drag(*t); };
  listener->onTouchEnded = [this](Touch* t) { release(*t); };
  listener->onTouchCancelled = [this](Touch* t) { cancel(*t); };
  addEventListener(std::move(listener));
  addEventListener(WheelListener::create([this](Vec2 p, Vec2 drag) { return wheel(p, drag); }));
  scheduleUpdate();
}

std::unique_ptr<ScrollView> ScrollView::create() {
  return std::make_unique<ScrollView>();
}

Vec2 ScrollView::withAlong(Vec2 p, float value) const {
  return direction_ == Direction::Vertical ? Vec2(p.x, value) : Vec2(value, p.y);
}

// A vertical view 200 high over content 500 high gives -300: there the content's top meets the
// view's top, and at 0 its bottom meets the view's bottom. Content that fits gives 0, so nothing
// is left to scroll.
float ScrollView::low() const {
  Size view = getContentSize(), inner = inner_->getContentSize();
  return std::min(0.0f, along({view.width - inner.width, view.height - inner.height}));
}

bool ScrollView::canScroll() const {
  return bounce_ || low() < high();
}

bool ScrollView::isOutOfRange() const {
  float p = along(inner_->getPosition());
  return p < low() || p > high();
}

Vec2 ScrollView::clamped(Vec2 position) const {
  Size view = getContentSize(), inner = inner_->getContentSize();
  float lowX = std::min(0.0f, view.width - inner.width);
  float lowY = std::min(0.0f, view.height - inner.height);
  return {std::clamp(position.x, lowX, 0.0f), std::clamp(position.y, lowY, 0.0f)};
}

float ScrollView::topAboveView() const {
  return inner_->getPositionY() + inner_->getContentSize().height - getContentSize().height;
}

// Keeps the content's top edge at the given distance while sizes change. In a view 200 high at its
// top end, growing the content from 500 to 600 moves it from -300 to 200 + 0 - 600 = -400, still
// the top end. The container is made no smaller than the view.
void ScrollView::refit(Size innerSize, float topAboveView) {
  Size view = getContentSize();
  Size size(std::max(innerSize.width, view.width), std::max(innerSize.height, view.height));
  inner_->setContentSize(size);
  Vec2 p = inner_->getPosition();
  moveTo(clamped({p.x, view.height + topAboveView - size.height}));
}

void ScrollView::setContentSize(Size size) {
  // Has to be read before the size changes, since it depends on the view's height.
  float top = topAboveView();
  Node::setContentSize(size);
  refit(inner_->getContentSize(), top);
}

void ScrollView::setInnerContainerSize(Size size) {
  refit(size, topAboveView());
}

// A fling or spring back under way goes on from the new position, unlike after the jumps, which
// stop it.
void ScrollView::setInnerContainerPosition(Vec2 position) {
  moveTo(clamped(position));
}

void ScrollView::jumpToTop() {
  stopAutoScroll();
  Vec2 p = inner_->getPosition();
  moveTo(clamped({p.x, getContentSize().height - inner_->getContentSize().height}));
}

void ScrollView::jumpToBottom() {
  stopAutoScroll();
  moveTo(clamped({inner_->getPositionX(), 0}));
}

void ScrollView::jumpToLeft() {
  stopAutoScroll();
  moveTo(clamped({0, inner_->getPositionY()}));
}

void ScrollView::jumpToRight() {
  stopAutoScroll();
  Vec2 p = inner_->getPosition();
  moveTo(clamped({getContentSize().width - inner_->getContentSize().width, p.y}));
}

void ScrollView::stopAutoScroll() {
  motion_ = Motion::None;
  velocity_ = 0;
}

void ScrollView::moveTo(Vec2 position) {
  Vec2 old = inner_->getPosition();
  if (position == old) return;
  inner_->setPosition(position);
  fire(EventType::Scrolling);
  bool vertical = direction_ == Direction::Vertical;
  float was = along(old), now = along(position);
  // An end is reported on reaching it, not while resting there or going further: with low() at
  // -300, a move from -290 to -300 fires, one from -300 to -310 does not.
  if (now <= low() && was > low())
    fire(vertical ? EventType::ScrollToTop : EventType::ScrollToRight);
  if (now >= high() && was < high())
    fire(vertical ? EventType::ScrollToBottom : EventType::ScrollToLeft);
}

void ScrollView::fire(EventType type) {
  if (!listener_) return;
  // A copy: the listener may replace itself.
  Listener listener = listener_;
  listener(this, type);
}

// dragNow is false for a touch handed on by a child: it is only watched until drag sees it pass
// the takeover distance.
void ScrollView::press(const Touch& touch, bool dragNow) {
  // A new finger takes over from any earlier one and stops the content.
  stopAutoScroll();
  touchId_ = touch.getId();
  dragging_ = dragNow && canScroll();
  touchStart_ = lastTouch_ = along(touch.getLocation());
  samples_.clear();
  samples_.emplace_back(clock_, lastTouch_);
}

// With ends at -300 and 0, a delta of -15 from -295 goes 10 past the end and half of that counts,
// giving -305. The result stays within half a view length of either end, so 100 in a view 200
// long.
float ScrollView::pulled(float position, float delta) const {
  float lo = low(), hi = high();
  float next;
  if ((position < lo && delta < 0) || (position > hi && delta > 0)) {
    next = position + delta * kPullResistance;
  } else {
    next = position + delta;
    if (next < lo) next = lo + (next - lo) * kPullResistance;
    if (next > hi) next = hi + (next - hi) * kPullResistance;
  }
  float slack = along({getContentSize().width, getContentSize().height}) * 0.5f;
  return std::clamp(next, lo - slack, hi + slack);
}

bool ScrollView::drag(const Touch& touch) {
  if (touch.getId() != touchId_) return false;
  float p = along(touch.getLocation());
  samples_.emplace_back(clock_, p);
  float delta = p - lastTouch_;
  // Kept up to date before the takeover too, so the content then moves by the latest step alone
  // and does not jump the distance already covered.
  lastTouch_ = p;
  if (!dragging_) {
    if (!canScroll() || std::abs(p - touchStart_) <= kTakeOverDistance) return false;
    dragging_ = true;
  }
  Vec2 pos = inner_->getPosition();
  float next = bounce_ ? pulled(along(pos), delta) : std::clamp(along(pos) + delta, low(), high());
  moveTo(withAlong(pos, next));
  return true;
}

void ScrollView::release(const Touch& touch) {
  if (touch.getId() != touchId_) return;
  float speed = 0;
  if (dragging_) {
    // A release away from the last move counts as the drag's last step.
    if (along(touch.getLocation()) != lastTouch_) drag(touch);
    // The speed over the last stretch of the path, if the finger was still
    // moving when it let go.
    auto [t1, p1] = samples_.back();
    while (samples_.size() > 1 && samples_.front().first < t1 - kSpeedWindow) samples_.pop_front();
    // Samples at 0, 0.08 and 0.16 s lose the first, which is older than 0.06; 16 units between the
    // other two make 200 units per second, enough for a fling.
    auto [t0, p0] = samples_.front();
    // clock_ moves only in update, so samples taken between two updates share a time; t1 > t0
    // keeps the division from dividing by zero.
    if (t1 > t0 && clock_ - t1 <= kStillTime) speed = static_cast<float>((p1 - p0) / (t1 - t0));
  }
  touchId_ = -1;
  dragging_ = false;
  samples_.clear();
  if (inertia_ && std::abs(speed) >= kMinFlingSpeed) {
    velocity_ = std::clamp(speed, -kMaxFlingSpeed, kMaxFlingSpeed);
    motion_ = Motion::Fling;
  } else if (isOutOfRange()) {
    startBounce();
  }
}

void ScrollView::cancel(const Touch& touch) {
  if (touch.getId() != touchId_) return;
  touchId_ = -1;
  dragging_ = false;
  samples_.clear();
  if (isOutOfRange()) startBounce();
}

bool ScrollView::wheel(Vec2 location, Vec2 drag) {
  if (!isShown() || !showsPoint(location) || isClippedAway(this, location)) return false;
  if (low() >= high()) return false;
  // A finger holding the content keeps it; the turn goes nowhere else.
  if (touchId_ >= 0) return true;
  stopAutoScroll();
  Vec2 pos = inner_->getPosition();
  moveTo(withAlong(pos, std::clamp(along(pos) + along(drag), low(), high())));
  return true;
}

void ScrollView::childTouchBegan(const Touch& touch) {
  press(touch, false);
}
bool ScrollView::childTouchMoved(const Touch& touch) {
  return drag(touch);
}
void ScrollView::childTouchEnded(const Touch& touch) {
  release(touch);
}
void ScrollView::childTouchCancelled(const Touch& touch) {
  cancel(touch);
}

void ScrollView::startBounce() {
  bool vertical = direction_ == Direction::Vertical;
  float p = along(inner_->getPosition());
  // Set before the events, so a listener that jumps elsewhere cancels the spring back instead of
  // having it started over its jump.
  motion_ = Motion::Bounce;
  velocity_ = 0;
  if (p < low()) fire(vertical ? EventType::BounceTop : EventType::BounceRight);
  if (p > high()) fire(vertical ? EventType::BounceBottom : EventType::BounceLeft);
}

void ScrollView::settle() {
  stopAutoScroll();
  fire(EventType::AutoScrollEnded);
}

void ScrollView::update(float dt) {
  // Runs on with nothing moving, since the touch samples take their times from this clock.
  clock_ += dt;
  if (dt <= 0 || motion_ == Motion::None) return;
  Vec2 pos = inner_->getPosition();
  float p = along(pos);
  float lo = low(), hi = high();
  if (motion_ == Motion::Bounce) {
    float target = std::clamp(p, lo, hi);
    // The exponential makes the result independent of the frame rate; in 1/12 s a gap of 30 closes
    // to about 11. It would never quite close, hence the snap.
    float next = p + (target - p) * (1 - std::exp(-kBounceRate * dt));
    if (std::abs(target - next) < kBounceSnap) {
      moveTo(withAlong(pos, target));
      settle();
    } else {
      moveTo(withAlong(pos, next));
    }
    return;
  }
  // Fling: the exact distance of an exponentially slowing motion over dt.
  float k = (p < lo || p > hi) ? kFrictionPastEnd : kFriction;
  float decay = std::exp(-k * dt);
  // Summed over all frames this nears velocity / k: a fling at 1000 units per second inside the
  // limits runs just under 250 units.
  float next = p + velocity_ * (1 - decay) / k;
  velocity_ *= decay;
  if (!bounce_) {
    float stopped = std::clamp(next, lo, hi);
    moveTo(withAlong(pos, stopped));
    if (stopped != next || std::abs(velocity_) < kStopSpeed) settle();
    return;
  }
  float slack = along({getContentSize().width, getContentSize().height}) * 0.5f;
  float held = std::clamp(next, lo - slack, hi + slack);
  moveTo(withAlong(pos, held));
  // At the slack limit or out of speed the fling is over; past an end it turns into a spring back,
  // and AutoScrollEnded waits until that has settled.
  if (held != next || std::abs(velocity_) < kStopSpeed) {
    if (isOutOfRange()) {
      startBounce();
    } else {
      settle();
    }
  }
}

void ScrollView::onExit() {
  // A finger id left here would keep the wheel from scrolling after the view returns.
  touchId_ = -1;
  dragging_ = false;
  samples_.clear();
  stopAutoScroll();
  Node::onExit();
}

ScrollView* ScrollView::enclosing(const Node* node) {
  for (Node* n = node ? node->getParent() : nullptr; n; n = n->getParent())
    if (auto* view = dynamic_cast<ScrollView*>(n)) return view;
  return nullptr;
}

bool ScrollView::showsPoint(Vec2 canvasPoint) const {
  // A view squashed flat (a window popping in from scale 0) shows nothing.
  Affine toWorld = getNodeToWorldTransform();
  if (toWorld.a * toWorld.d - toWorld.b * toWorld.c == 0) return false;
  Size s = getContentSize();
  return Rect(0, 0, s.width, s.height).containsPoint(toWorld.inverse().apply(canvasPoint));
}

// Tests each scroll view around the node but not the node itself, so the touch and wheel handlers
// check their own bounds as well.
bool ScrollView::isClippedAway(const Node* node, Vec2 canvasPoint) {
  for (ScrollView* view = enclosing(node); view; view = enclosing(view))
    if (!view->showsPoint(canvasPoint)) return true;
  return false;
}

void ScrollView::visit(const DrawContext& parent) {
  if (!isVisible()) return;
  DrawContext self = childContext(parent);
  draw(self);
  Size s = getContentSize();
  if (self.renderer)
    self.renderer->pushClip(self.transform.applyToRect(Rect(0, 0, s.width, s.height)));
  for (Node* child : sortedChildren()) child->visit(self);
  drawScrollBar(self);
  if (self.renderer) self.renderer->popClip();
}

void ScrollView::drawScrollBar(const DrawContext& ctx) const {
  if (!scrollBar_ || !ctx.renderer || ctx.opacity == 0) return;
  Size view = getContentSize(), inner = inner_->getContentSize();
  float viewLength = along({view.width, view.height});
  float innerLength = along({inner.width, inner.height});
  // Past this test the content is longer than the view, so high() - low() below is not zero, and
  // the track has a length.
  if (innerLength <= viewLength || viewLength <= 2 * kBarMargin) return;
  float track = viewLength - 2 * kBarMargin;
  // The bar's share of the track is the view's share of the content: a view of 206 over 412 gives
  // half of 200, so 100. The inner min keeps the bounds in order on a track shorter than
  // kBarMinLength.
  float length =
      std::clamp(track * viewLength / innerLength, std::min(kBarMinLength, track), track);
  // 0 with the container at its low limit (top or right end shown), 1 at 0.
  float progress =
      std::clamp((along(inner_->getPosition()) - low()) / (high() - low()), 0.0f, 1.0f);
  Rect bar;
  if (direction_ == Direction::Vertical) {
    float top = view.height - kBarMargin - progress * (track - length);
    bar = Rect(view.width - kBarMargin - kBarWidth, top - length, kBarWidth, length);
  } else {
    float left = kBarMargin + (1 - progress) * (track - length);
    bar = Rect(left, kBarMargin, length, kBarWidth);
  }
  const Affine& t = ctx.transform;
  Vec2 a = t.apply({bar.minX(), bar.minY()}), b = t.apply({bar.maxX(), bar.minY()});
  Vec2 c = t.apply({bar.maxX(), bar.maxY()}), d = t.apply({bar.minX(), bar.maxY()});
  auto alpha = static_cast<uint8_t>(unsigned(kBarColor.a) * ctx.opacity / 255);
  ctx.renderer->drawTriangles({a, b, c, a, c, d}, {kBarColor.r, kBarColor.g, kBarColor.b, alpha});
}

}  // namespace engine
