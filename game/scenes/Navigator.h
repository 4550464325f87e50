#pragma once

#include <string>

// Where a screen can go. Screens call these and never build one another: the
// app builds the next screen with its factory and fades to it, 0.3 s through
// black. A screen that asks for itself is built afresh (a new page, a reload).
class Navigator {
 public:
  Navigator() = delete;

  // The field, on the chosen ground.
  static void toField();
  // The perfume selection and the development list at a page.
  static void toChangeFood(int page);
  static void toDevelopFood(int page);
  static void toFoodDetail(int food);
  // The collection at a page, and one monster's detail.
  static void toCollection(int page);
  static void toCharaDetail(int chara);
  // The menu in a mode (a menuMode::Mode), its list moved up by the offset.
  static void toMenu(int mode, float offset);
  // Sharing the game, and sharing a screenshot just taken (an empty path when
  // the capture failed) of the field (monster 0) or of a monster's detail.
  static void toShare();
  static void toShareImage(const std::string& path, int monster);
};
