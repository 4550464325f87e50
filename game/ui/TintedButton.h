#pragma once

#include <memory>
#include <string>

#include "engine/MenuItem.h"

namespace engine {
class MenuItemSprite;
class Resources;
}  // namespace engine

// The game's button: one picture twice, the pressed copy tinted darker, made
// with the resources it is handed (a screen's context's).
class TintedButton {
 public:
  TintedButton() = delete;

  // Null when the picture is missing.
  static std::unique_ptr<engine::MenuItemSprite> create(engine::Resources& resources,
                                                        const std::string& image,
                                                        engine::MenuItem::Callback pressed);
  // The same, carrying a tag (a page, a perfume, a choice) for the callback to read.
  static std::unique_ptr<engine::MenuItemSprite> create(engine::Resources& resources,
                                                        const std::string& image, int tag,
                                                        engine::MenuItem::Callback pressed);
  // The button with a black caption centred on it; an inset above 0 wraps
  // the caption to the button's width less the inset.
  static std::unique_ptr<engine::MenuItemSprite> withCaption(engine::Resources& resources,
                                                             const std::string& image,
                                                             const std::string& caption, float size,
                                                             engine::MenuItem::Callback pressed,
                                                             float inset = 0);
};
