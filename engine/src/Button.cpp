/*
 * Turns one finger's touch into press reports, a click and a choice of picture. The constructor's
 * touch listener feeds touchBegan, touchMoved and touchEnded, which share touchId_, highlighted_
 * and handedOver_ and pass the touch on to an enclosing scroll view. Once that view starts
 * scrolling, the press is cancelled but the touch is still forwarded until it ends. Size, cap
 * insets and scale-9 mode are kept on the button and copied to each loaded picture.
 */
#include "engine/Button.h"

#include "engine/Resources.h"
#include "engine/ScrollView.h"
#include "engine/TouchListener.h"

namespace engine {

Button::Button(Resources& resources) : resources_(&resources) {
  setAnchorPoint({0.5f, 0.5f});
  auto listener = TouchListener::create();
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [this](Touch* t) { return touchBegan(*t); };
  listener->onTouchMoved = [this](Touch* t) { touchMoved(*t); };
  listener->onTouchEnded = [this](Touch* t) { touchEnded(*t, false); };
  listener->onTouchCancelled = [this](Touch* t) { touchEnded(*t, true); };
  // The raw pointer is kept so that the swallow setting can be changed after the listener has been
  // moved away.
  listener_ = static_cast<TouchListener*>(addEventListener(std::move(listener)));
}

std::unique_ptr<Button> Button::create(Resources& resources) {
  return std::make_unique<Button>(resources);
}

std::unique_ptr<Button> Button::create(Resources& resources, const std::string& normal,
                                       const std::string& pressed, const std::string& disabled) {
  auto button = create(resources);
  // Only the normal picture is required. If a pressed or disabled one fails to load, its slot
  // stays empty and draw falls back to the normal picture.
  if (!button->loadTextureNormal(normal)) return nullptr;
  if (!pressed.empty()) button->loadTexturePressed(pressed);
  if (!disabled.empty()) button->loadTextureDisabled(disabled);
  return button;
}

bool Button::load(std::unique_ptr<Scale9Sprite>& slot, const std::string& image) {
  // The texture cache has already written the log line of a failure.
  auto sprite = Scale9Sprite::create(*resources_, image);
  // The slot is left untouched on failure, so a picture loaded earlier stays in use.
  if (!sprite) return false;
  sprite->setCapInsets(capInsets_);
  sprite->setScale9Enabled(scale9_);
  sprite->setContentSize(getContentSize());
  slot = std::move(sprite);
  return true;
}

bool Button::loadTextureNormal(const std::string& image) {
  if (!load(normal_, image)) return false;
  Size own = getContentSize();
  // A scale-9 button keeps a size set beforehand if both sides are positive; 200 by 0 still takes
  // the picture's own size.
  if (!scale9_ || own.width <= 0 || own.height <= 0) setContentSize(normal_->getOriginalSize());
  return true;
}

bool Button::loadTexturePressed(const std::string& image) {
  return load(pressed_, image);
}

bool Button::loadTextureDisabled(const std::string& image) {
  return load(disabled_, image);
}

void Button::setScale9Enabled(bool on) {
  scale9_ = on;
  for (auto* slot : {&normal_, &pressed_, &disabled_})
    if (*slot) (*slot)->setScale9Enabled(on);
}

void Button::setCapInsets(const Rect& insets) {
  capInsets_ = insets;
  for (auto* slot : {&normal_, &pressed_, &disabled_})
    if (*slot) (*slot)->setCapInsets(insets);
}

void Button::setContentSize(Size size) {
  Node::setContentSize(size);
  for (auto* slot : {&normal_, &pressed_, &disabled_})
    if (*slot) (*slot)->setContentSize(size);
}

void Button::setEnabled(bool on) {
  enabled_ = on;
  // touchId_ is kept, so a finger already down still gets its end, reported as Canceled.
  if (!on) highlighted_ = false;
}

void Button::setSwallowTouches(bool on) {
  listener_->setSwallowTouches(on);
}

bool Button::isSwallowTouches() const {
  return listener_->isSwallowTouches();
}

bool Button::hitTest(Vec2 canvasPoint) const {
  // A button squashed flat (a window popping in from scale 0) has no area.
  Affine toWorld = getNodeToWorldTransform();
  if (toWorld.a * toWorld.d - toWorld.b * toWorld.c == 0) return false;
  Size s = getContentSize();
  return Rect(0, 0, s.width, s.height).containsPoint(toWorld.inverse().apply(canvasPoint)) &&
         !ScrollView::isClippedAway(this, canvasPoint);
}

void Button::report(TouchEventType type) {
  if (!touchCallback_) return;
  // A copy: the callback may replace itself.
  TouchCallback callback = touchCallback_;
  callback(this, type);
}

bool Button::touchBegan(const Touch& touch) {
  // -1 means no finger is held; a second finger is refused until the first is dropped.
  if (touchId_ != -1 || !enabled_ || !isShown()) return false;
  Vec2 p = touch.getLocation();
  if (!hitTest(p)) return false;
  touchId_ = touch.getId();
  handedOver_ = false;
  beganPosition_ = movePosition_ = p;
  highlighted_ = true;
  if (ScrollView* view = ScrollView::enclosing(this)) view->childTouchBegan(touch);
  report(TouchEventType::Began);
  return true;
}

void Button::touchMoved(const Touch& touch) {
  if (touch.getId() != touchId_) return;
  ScrollView* view = ScrollView::enclosing(this);
  // Asked before the handedOver_ check, so the view keeps receiving moves after the press has been
  // cancelled.
  bool scrolling = view && view->childTouchMoved(touch);
  if (handedOver_) return;
  movePosition_ = touch.getLocation();
  if (scrolling) {
    // The scroll view has the finger now: the press ends here.
    handedOver_ = true;
    highlighted_ = false;
    report(TouchEventType::Canceled);
    return;
  }
  highlighted_ = enabled_ && hitTest(movePosition_);
  report(TouchEventType::Moved);
}

void Button::touchEnded(const Touch& touch, bool cancelled) {
  if (touch.getId() != touchId_) return;
  if (ScrollView* view = ScrollView::enclosing(this)) {
    if (cancelled) {
      view->childTouchCancelled(touch);
    } else {
      view->childTouchEnded(touch);
    }
  }
  // Saved before dropTouch clears it: a handed-over press has already reported Canceled and must
  // not report again. Clearing first also lets callbacks find the button free.
  bool handedOver = handedOver_;
  dropTouch();
  if (handedOver) return;
  endPosition_ = touch.getLocation();
  bool inside = !cancelled && enabled_ && hitTest(endPosition_);
  report(inside ? TouchEventType::Ended : TouchEventType::Canceled);
  if (inside && clickCallback_) {
    ClickCallback callback = clickCallback_;
    callback(this);
  }
}

void Button::dropTouch() {
  touchId_ = -1;
  handedOver_ = false;
  highlighted_ = false;
}

void Button::onExit() {
  // No report is sent; later events of the old finger no longer match touchId_ and are ignored.
  dropTouch();
  Node::onExit();
}

void Button::draw(const DrawContext& ctx) {
  Scale9Sprite* image = normal_.get();
  if (!enabled_ && disabled_) {
    image = disabled_.get();
  } else if (highlighted_ && pressed_) {
    image = pressed_.get();
  }
  if (!image) return;
  DrawContext c = ctx;
  if (highlighted_ && pressedAction_ && zoomScale_ != 0) {
    // Grow around the centre of the content rectangle.
    Size s = getContentSize();
    float k = 1 + zoomScale_;
    // With width 100 and zoomScale_ 0.1, k is 1.1 and the shift is 50 * -0.1 = -5, so the picture
    // spans -5 to 105.
    Affine zoom{k, 0, 0, k, s.width / 2 * (1 - k), s.height / 2 * (1 - k)};
    c.transform = ctx.transform * zoom;
  }
  image->draw(c);
}

}  // namespace engine
