/*
 * Turns touches into item presses and can lay its items out in a row. One touch is followed at a
 * time: touchId_ holds its id, or -1 when idle, and selected_ the item shown as pressed. A touch
 * that begins on an item is taken, moves shift the selection to whichever item lies under it, and
 * release activates the item there. Cancelling, or onExit(), drops the press without activating
 * anything.
 */
#include "engine/Menu.h"

#include <algorithm>

#include "engine/Resources.h"
#include "engine/ScrollView.h"
#include "engine/TouchListener.h"

namespace engine {

namespace {
// Room between items when no padding is given.
constexpr float kDefaultPadding = 5.0f;
}  // namespace

Menu::Menu(Size size) : Layer(size) {
  auto listener = TouchListener::create();
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [this](Touch* t) { return touchBegan(*t); };
  listener->onTouchMoved = [this](Touch* t) { touchMoved(*t); };
  listener->onTouchEnded = [this](Touch* t) { touchEnded(*t); };
  listener->onTouchCancelled = [this](Touch* t) { touchCancelled(*t); };
  addEventListener(std::move(listener));
}

std::unique_ptr<Menu> Menu::create(const Resources& resources) {
  return std::make_unique<Menu>(resources.getCanvasSize());
}

std::unique_ptr<Menu> Menu::createWithItems(const Resources& resources,
                                            std::vector<std::unique_ptr<MenuItem>> items) {
  auto menu = create(resources);
  for (auto& item : items) menu->addChild(std::move(item));
  return menu;
}

void Menu::alignItemsHorizontally() {
  alignItemsHorizontallyWithPadding(kDefaultPadding);
}

// Centres the row on x = 0, using scaled widths and treating positions as item centres. Widths 40
// and 60 with padding 5 span 105, so x starts at -52.5 and the items land at -32.5 and 22.5.
void Menu::alignItemsHorizontallyWithPadding(float padding) {
  const auto& children = getChildren();
  // size() is unsigned, so subtracting 1 for an empty menu would wrap around.
  if (children.empty()) return;
  float width = padding * static_cast<float>(children.size() - 1);
  for (const auto& c : children) width += c->getContentSize().width * c->getScaleX();
  float x = -width / 2;
  for (const auto& c : children) {
    float w = c->getContentSize().width * c->getScaleX();
    c->setPosition(x + w / 2, 0);
    x += w + padding;
  }
}

MenuItem* Menu::itemAt(Vec2 canvasPoint) const {
  // A menu squashed flat (a dialog popping in from scale 0) has nothing to hit.
  Affine toWorld = getNodeToWorldTransform();
  if (toWorld.a * toWorld.d - toWorld.b * toWorld.c == 0) return nullptr;
  if (ScrollView::isClippedAway(this, canvasPoint)) return nullptr;
  Vec2 local = toWorld.inverse().apply(canvasPoint);
  std::vector<Node*> kids = sortedChildren();
  // Walks back from the last sorted child, so that one wins where items overlap.
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    auto* item = dynamic_cast<MenuItem*>(*it);
    if (item && item->isVisible() && item->isEnabled() &&
        item->getBoundingBox().containsPoint(local))
      return item;
  }
  return nullptr;
}

// Gives null once the selected item has left the menu, so selected_ must not be dereferenced
// without going through here.
MenuItem* Menu::trackedItem() const {
  // Compared by address only: a removed item may already be gone.
  const auto& children = getChildren();
  bool present = std::any_of(children.begin(), children.end(),
                             [this](const auto& c) { return c.get() == selected_; });
  return present ? selected_ : nullptr;
}

bool Menu::touchBegan(const Touch& touch) {
  if (touchId_ != -1 || !enabled_ || !isShown()) return false;
  MenuItem* item = itemAt(touch.getLocation());
  if (!item) return false;
  touchId_ = touch.getId();
  selected_ = item;
  item->selected();
  return true;
}

void Menu::touchMoved(const Touch& touch) {
  if (touch.getId() != touchId_) return;
  MenuItem* under = itemAt(touch.getLocation());
  MenuItem* current = trackedItem();
  if (under == current) return;
  if (current) current->unselected();
  selected_ = under;
  if (under) under->selected();
}

void Menu::touchEnded(const Touch& touch) {
  if (touch.getId() != touchId_) return;
  touchId_ = -1;
  MenuItem* current = trackedItem();
  MenuItem* under = itemAt(touch.getLocation());
  // trackedItem() reads selected_, so it has to run before this reset.
  selected_ = nullptr;
  if (current && current != under) current->unselected();
  if (!under) return;
  under->unselected();
  // Comes last, with the touch state already cleared, so the menu is idle again by the time the
  // item acts.
  if (enabled_) under->activate();
}

void Menu::touchCancelled(const Touch& touch) {
  if (touch.getId() == touchId_) dropTouch();
}

void Menu::onExit() {
  dropTouch();
  Layer::onExit();
}

void Menu::dropTouch() {
  touchId_ = -1;
  if (MenuItem* current = trackedItem()) current->unselected();
  selected_ = nullptr;
}

}  // namespace engine
