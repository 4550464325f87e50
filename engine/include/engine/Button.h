#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Node.h"
#include "engine/Scale9Sprite.h"

namespace engine {

class Touch;
class TouchListener;

// A pressable image. It draws its normal image, the pressed one while a
// finger holds it (or the normal one zoomed, without a pressed image) and the
// disabled one while disabled (the normal one without it), tinted by the
// node's colour and faded by its opacity. With nine-slice on, the images are
// cut by the cap insets and stretched to the content size; with it off they
// are stretched whole. Loading the normal image gives the button the image's
// size unless nine-slice is on and a size was already set.
//
// Touches: ignored while the button or an ancestor is invisible, or it is
// disabled. A touch must start inside the content rectangle (and inside any
// enclosing scroll view); it reports Began, then Moved on every move even
// outside (the pressed look follows the finger), then Ended when released
// inside or Canceled when released outside or cancelled. Inside a scroll view,
// a finger that starts scrolling the view cancels the press. Touches are
// swallowed unless told otherwise.
class Button : public Node {
 public:
  enum class TouchEventType { Began, Moved, Ended, Canceled };
  using TouchCallback = std::function<void(Button*, TouchEventType)>;
  using ClickCallback = std::function<void(Button*)>;

  // Its images are loaded with these resources, which outlive it.
  explicit Button(Resources& resources);
  // A button with no image: an invisible pressable area of its content size.
  static std::unique_ptr<Button> create(Resources& resources);
  // Null (with one log line) when the normal image cannot be loaded; the
  // other two are optional (empty names).
  static std::unique_ptr<Button> create(Resources& resources, const std::string& normal,
                                        const std::string& pressed = "",
                                        const std::string& disabled = "");

  // Each answers false, with one log line, when the image cannot be loaded.
  bool loadTextureNormal(const std::string& image);
  bool loadTexturePressed(const std::string& image);
  bool loadTextureDisabled(const std::string& image);

  void setScale9Enabled(bool on);
  bool isScale9Enabled() const { return scale9_; }
  // For all three images, in their pixels from the top-left corner.
  void setCapInsets(const Rect& insets);
  const Rect& getCapInsets() const { return capInsets_; }
  void setContentSize(Size size) override;

  // While pressed, the image grows by this fraction of its size around its
  // centre (0.1 by default) when the pressed action is on (the default).
  void setZoomScale(float scale) { zoomScale_ = scale; }
  float getZoomScale() const { return zoomScale_; }
  void setPressedActionEnabled(bool on) { pressedAction_ = on; }
  bool isPressedActionEnabled() const { return pressedAction_; }

  void setEnabled(bool on);
  bool isEnabled() const { return enabled_; }
  bool isHighlighted() const { return highlighted_; }
  void setSwallowTouches(bool on);
  bool isSwallowTouches() const;

  // The one touch listener and the one click listener; new ones replace old.
  // A click is a touch that Ended.
  void addTouchEventListener(TouchCallback callback) { touchCallback_ = std::move(callback); }
  void addClickEventListener(ClickCallback callback) { clickCallback_ = std::move(callback); }
  // Canvas coordinates of the current or last touch.
  Vec2 getTouchBeganPosition() const { return beganPosition_; }
  Vec2 getTouchMovePosition() const { return movePosition_; }
  Vec2 getTouchEndPosition() const { return endPosition_; }

  void draw(const DrawContext& ctx) override;
  // Leaving the scene drops the touch in progress: its end never comes.
  void onExit() override;
  const char* className() const override { return "Button"; }

 private:
  bool touchBegan(const Touch& touch);
  void touchMoved(const Touch& touch);
  void touchEnded(const Touch& touch, bool cancelled);
  bool hitTest(Vec2 canvasPoint) const;
  void report(TouchEventType type);
  // Loads an image into one of the three slots, set up like the others.
  bool load(std::unique_ptr<Scale9Sprite>& slot, const std::string& image);
  void dropTouch();

  Resources* resources_;
  TouchListener* listener_ = nullptr;
  std::unique_ptr<Scale9Sprite> normal_;
  std::unique_ptr<Scale9Sprite> pressed_;
  std::unique_ptr<Scale9Sprite> disabled_;
  bool scale9_ = false;
  Rect capInsets_;
  float zoomScale_ = 0.1f;
  bool pressedAction_ = true;
  bool enabled_ = true;
  bool highlighted_ = false;
  // The touch this button follows, and whether an enclosing scroll view has
  // taken it over (the press was cancelled; the view gets the rest).
  int touchId_ = -1;
  bool handedOver_ = false;
  TouchCallback touchCallback_;
  ClickCallback clickCallback_;
  Vec2 beganPosition_;
  Vec2 movePosition_;
  Vec2 endPosition_;
};

}  // namespace engine
