#pragma once

#include <string>

#include "services/GameContext.h"

// Where a screen can go. Screens call these and never build one another: the
// app builds the next screen with its factory and fades to it, 0.3 s through
// black. A screen that asks for itself is built afresh (a new page, a reload).
// The screen hands on its context, which the next one is made with.
class Navigator {
 public:
  Navigator() = delete;

  // The field, on the chosen ground.
  static void toField(const GameContext& context);
  // The perfume selection and the development list at a page.
  static void toChangeFood(const GameContext& context, int page);
  static void toDevelopFood(const GameContext& context, int page);
  static void toFoodDetail(const GameContext& context, int food);
  // The collection at a page, and one monster's detail.
  static void toCollection(const GameContext& context, int page);
  static void toCharaDetail(const GameContext& context, int chara);
  // The menu in a mode (a menuMode::Mode), its list moved up by the offset.
  static void toMenu(const GameContext& context, int mode, float offset);
  // Sharing the game, and sharing a screenshot just taken (an empty path when
  // the capture failed) of the field (monster 0) or of a monster's detail.
  static void toShare(const GameContext& context);
  static void toShareImage(const GameContext& context, const std::string& path, int monster);
};
