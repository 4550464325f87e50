#pragma once

#include <memory>
#include <vector>

#include "engine/Layer.h"
#include "engine/MenuItem.h"

namespace engine {

class Touch;

// A layer of menu items (its direct children) that turns touches into
// presses. A touch is taken only when the menu and all its ancestors are
// visible, the menu is enabled and an enabled, visible item lies under the
// finger (the item drawn last wins). That item shows its pressed look; moving
// off it unselects it and moving onto another selects that one. Releasing
// over an item activates the item released on; a cancelled touch activates
// nothing. The menu swallows the touches it takes and follows one at a time.
class Menu : public Layer {
 public:
  explicit Menu(Size size);
  // A menu covering the canvas.
  static std::unique_ptr<Menu> create(const Resources& resources);
  static std::unique_ptr<Menu> createWithItems(const Resources& resources,
                                               std::vector<std::unique_ptr<MenuItem>> items);

  void setEnabled(bool on) { enabled_ = on; }
  bool isEnabled() const { return enabled_; }

  // Lines the children up in one row, in the order they were added, with the
  // row centred on the menu's origin and the children's centres at y 0.
  void alignItemsHorizontally();
  void alignItemsHorizontallyWithPadding(float padding);

  // Leaving the scene drops the touch in progress: its end never comes.
  void onExit() override;
  const char* className() const override { return "Menu"; }

 private:
  bool touchBegan(const Touch& touch);
  void touchMoved(const Touch& touch);
  void touchEnded(const Touch& touch);
  void touchCancelled(const Touch& touch);
  // Forgets the touch in progress and unselects its item.
  void dropTouch();
  // The enabled, visible item under a canvas point, front first.
  MenuItem* itemAt(Vec2 canvasPoint) const;
  // The selected item while it is still one of the children.
  MenuItem* trackedItem() const;

  bool enabled_ = true;
  int touchId_ = -1;
  MenuItem* selected_ = nullptr;
};

}  // namespace engine
