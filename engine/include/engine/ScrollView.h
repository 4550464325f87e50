#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <utility>

#include "engine/Node.h"

namespace engine {

class Touch;

// A window of its content size onto a larger inner container, scrolled by
// dragging along one axis. Children of the inner container are clipped to the
// view. Inner container coordinates: (0, 0) is its bottom-left corner; in a
// vertical view the container's y runs from view height - container height
// (its top shown) up to 0 (its bottom shown).
//
// Dragging moves the content with the finger; a release while moving flings it
// on, slowing down, and the ends stop it. With bounce on, the content can be
// pulled past an end and springs back when let go. The view follows the
// frames through its own per-frame update.
//
// Touches: the view takes touches that start inside it and that no child took.
// Buttons inside it take their touches first and pass them on through the
// childTouch* calls; once such a finger has moved more than a few units along
// the scrolling axis the view takes over the drag and the button cancels its
// press (it reports Canceled and ignores the rest of that touch). Menus do not
// pass their touches on: a drag that starts on a menu item does not scroll.
//
// A mouse wheel turned over the view moves the content as a drag of the same
// length would, kept within the ends (no pull past them, no fling). A view
// whose content fits leaves the turn to whatever is behind it.
class ScrollView : public Node {
 public:
  enum class Direction { Vertical, Horizontal };
  enum class EventType {
    // The container moved (dragged, flung, bounced or set).
    Scrolling,
    // The container arrived at an end: its top, bottom, left or right shown.
    ScrollToTop,
    ScrollToBottom,
    ScrollToLeft,
    ScrollToRight,
    // A spring back from beyond an end started.
    BounceTop,
    BounceBottom,
    BounceLeft,
    BounceRight,
    // A fling or a spring back came to rest.
    AutoScrollEnded,
  };
  using Listener = std::function<void(ScrollView*, EventType)>;

  ScrollView();
  static std::unique_ptr<ScrollView> create();

  void setDirection(Direction d) { direction_ = d; }
  Direction getDirection() const { return direction_; }

  // The view's size; the inner container grows to stay at least as big.
  void setContentSize(Size size) override;
  // Put content in here.
  Node* getInnerContainer() const { return inner_; }
  // Never smaller than the view. The part of the content at the view's top
  // stays there (within the new limits), so a fresh view shows the top.
  void setInnerContainerSize(Size size);
  Size getInnerContainerSize() const { return inner_->getContentSize(); }
  // Kept within the container's limits.
  void setInnerContainerPosition(Vec2 position);
  Vec2 getInnerContainerPosition() const { return inner_->getPosition(); }
  void jumpToTop();
  void jumpToBottom();
  void jumpToLeft();
  void jumpToRight();
  // Stops a fling or a spring back where the content is now.
  void stopAutoScroll();
  bool isAutoScrolling() const { return motion_ != Motion::None; }
  bool isDragging() const { return dragging_; }

  void setBounceEnabled(bool on) { bounce_ = on; }
  bool isBounceEnabled() const { return bounce_; }
  void setInertiaScrollEnabled(bool on) { inertia_ = on; }
  bool isInertiaScrollEnabled() const { return inertia_; }
  // A thin bar along the far edge that shows which part is in view.
  void setScrollBarEnabled(bool on) { scrollBar_ = on; }
  bool isScrollBarEnabled() const { return scrollBar_; }
  // The one scroll listener; a new one replaces the old. (Node's input
  // listeners are added with the same name.)
  using Node::addEventListener;
  void addEventListener(Listener listener) { listener_ = std::move(listener); }

  // Touches that a widget inside the view claimed, passed on to the view.
  // childTouchMoved answers true once the view has taken the drag over.
  void childTouchBegan(const Touch& touch);
  bool childTouchMoved(const Touch& touch);
  void childTouchEnded(const Touch& touch);
  void childTouchCancelled(const Touch& touch);
  // The nearest scroll view among a node's ancestors, or null.
  static ScrollView* enclosing(const Node* node);
  // Whether some scroll view among the node's ancestors hides that canvas point.
  static bool isClippedAway(const Node* node, Vec2 canvasPoint);

  void update(float dt) override;
  void visit(const DrawContext& parent) override;
  // Leaving the scene drops the touch in progress and stops any motion.
  void onExit() override;
  const char* className() const override { return "ScrollView"; }

 private:
  enum class Motion { None, Fling, Bounce };

  // Only the scrolling axis of a point: y for vertical views, x otherwise.
  float along(Vec2 p) const { return direction_ == Direction::Vertical ? p.y : p.x; }
  Vec2 withAlong(Vec2 p, float value) const;
  // Limits of the container's position along the axis: low shows the top
  // (or the right end), high (0) the bottom (or the left end).
  float low() const;
  float high() const { return 0; }
  // Whether a canvas point lies inside the view's rectangle.
  bool showsPoint(Vec2 canvasPoint) const;
  bool canScroll() const;
  bool isOutOfRange() const;
  Vec2 clamped(Vec2 position) const;
  // Gives the container a size (at least the view's) keeping its top edge at
  // the same height relative to the view's top, then brings it within limits.
  void refit(Size innerSize, float topAboveView);
  float topAboveView() const;

  void press(const Touch& touch, bool dragNow);
  // Answers whether the view is dragging with this touch.
  bool drag(const Touch& touch);
  void release(const Touch& touch);
  void cancel(const Touch& touch);
  // Answers whether the view took the turn.
  bool wheel(Vec2 location, Vec2 drag);
  // Where a drag from `position` by `delta` puts the container: past an end
  // (with bounce on) the finger moves it half as far.
  float pulled(float position, float delta) const;
  // Moves the container and reports it; the one place its position changes.
  void moveTo(Vec2 position);
  void startBounce();
  void settle();
  void fire(EventType type);
  void drawScrollBar(const DrawContext& ctx) const;

  Node* inner_ = nullptr;
  Direction direction_ = Direction::Vertical;
  bool bounce_ = false;
  bool inertia_ = true;
  bool scrollBar_ = true;
  Listener listener_;

  int touchId_ = -1;
  bool dragging_ = false;
  float touchStart_ = 0;
  float lastTouch_ = 0;
  // Recent finger positions along the axis with the view's clock, for the
  // release speed.
  std::deque<std::pair<double, float>> samples_;
  double clock_ = 0;
  Motion motion_ = Motion::None;
  float velocity_ = 0;
};

}  // namespace engine
