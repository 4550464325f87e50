#include "engine/MenuItem.h"

namespace engine {

MenuItem::MenuItem() {
  setAnchorPoint({0.5f, 0.5f});
}

std::unique_ptr<MenuItem> MenuItem::create(Callback callback) {
  auto item = std::make_unique<MenuItem>();
  item->setCallback(std::move(callback));
  return item;
}

void MenuItem::activate() {
  if (!enabled_ || !callback_) return;
  // A copy, so that a callback that replaces this item's callback keeps running.
  Callback callback = callback_;
  callback(this);
}

}  // namespace engine
