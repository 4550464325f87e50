#pragma once

class FieldSimulation;
class ModalHostLayer;

namespace engine {
class Sprite;
}  // namespace engine

// The field's side of the tutorial: which buttons and taps each step allows,
// the lesson pages the field opens, the hints for what is not allowed yet,
// and the arrow that bobs over the main-menu item to press. The step is saved
// in the store; the field's simulation keeps its own copy, which alone holds
// the closing pages' steps.
class FieldTutorial {
 public:
  // Where the arrow points on the main menu: x on "change_perfume" and
  // "develop_perfume", y above the bottom blank.
  static constexpr float kChangePerfumeArrowX = 70;
  static constexpr float kDevelopPerfumeArrowX = 200;
  static constexpr float kMenuArrowDy = 170;
  // Frames of one bob of the arrow: half up, half down.
  static constexpr int kBobPeriod = 50;

  // The lessons that only talk take no taps on the field.
  static bool takesFieldTaps(int step);
  // Whether main-menu item `tag` (0 change perfume, 1 develop perfume,
  // 2 collection, 3 play, 4 setting) may be pressed.
  static bool allowsMenu(int step, int tag);
  // The hint's text key for a button pressed too early; null when the step
  // has no hint.
  static const char* hintFor(int step);

  // Adds the arrow, named "arrow", to `layer` and shows it where the step
  // being resumed points; dialogs open on `layer`.
  void build(ModalHostLayer* layer, FieldSimulation* sim, float bottomBlank);
  // One frame of the arrow's bob, while it is shown.
  void stepArrow();
  // Opens the lesson of the current step, while no dialog is up.
  void openLessons();
  // The lessons an empty field opens, with the arrow on the item they lead to.
  void lessonsOnEmptyField();
  // A lesson page of `type` was closed.
  void closed(int type);
  // The rules moved the tutorial to `step`.
  void stepReached(int step);
  // The hint for a button the step does not allow yet.
  void hint();

 private:
  void openLesson(int type, const char* key);
  void showArrow(float x, float y);

  ModalHostLayer* layer_ = nullptr;
  FieldSimulation* sim_ = nullptr;
  float bottomBlank_ = 0;
  engine::Sprite* arrow_ = nullptr;
  // The frame within the bob, 1..kBobPeriod; -1 while the arrow is still.
  int bobCount_ = -1;
};
