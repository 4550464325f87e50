#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/KeyCode.h"
#include "engine/Scene.h"
#include "services/Helper.h"
#include "ui/SceneLayer.h"

namespace engine {
class Label;
class MenuItemSprite;
class Node;
class Sprite;
}  // namespace engine

// What the perfume screens and the collection screens have in common: the sky
// and ground behind them, the coin and sign header, the monster cells, the
// back button and pager, the bobbing tutorial arrow and the hint a blocked
// button opens, the per-frame update with the resume dialog and the dialog
// choices, the back key, and the way back to the field.
class PerfumeLayer : public SceneLayer {
 public:
  using SceneLayer::SceneLayer;
  // The hint dialog the tutorial has for a blocked action at this step; none
  // while a dialog is open or when the step has no hint on this screen.
  void toTutorial();
  // One frame of the arrow's bob: up 2 units for 25 frames, down for 25.
  void moveArrow(float dt);
  void onKeyReleased(engine::KeyCode key);
  void update(float dt) override;
  // The back button; the back key acts as it when no dialog is open.
  virtual void goBack(engine::Node* sender) = 0;

  engine::Sprite* getArrow() const { return arrow_; }

  // Lesson and hint dialogs have no meaning of their own to the screen.
  static constexpr int kHintType = tutorial::kHint;

 protected:
  // The first steps of every perfume screen's build: the scene's start and
  // the header with the coins and the sign text.
  void beginScreen(const char* name, const char* signKey);
  // Name, idle count, music, the tutorial step and the backdrop.
  void beginScene(const char* name);
  // The sign board with its text, and the coin count when asked for.
  void putHeader(const char* signKey, bool withCoins);
  // The last steps: input, the per-frame update and the banners; the big
  // banner is hidden unless the screen shows it.
  void finishScreen(bool showBigBanner = false);

  // The back button at the lower left and the page bar beside it, with the
  // arrows only where there is a page to turn to; their tags are the pages.
  void putBackAndPager(int page, int pageCount, std::function<void(engine::Node*)> pre,
                       std::function<void(engine::Node*)> next);
  // A monster's cell centred at `at`: a met monster walks in a button frame,
  // one never met shows a question mark; its number above, its owned count
  // below.
  void putMonsterCell(int chara, engine::Vec2 at, std::function<void(engine::Node*)> pressed,
                      engine::Color3B numberColor = engine::Color3B::black());
  // Monster m's sprite walking through its twelve frames forever.
  std::unique_ptr<engine::Sprite> walkingMonster(int chara) const;

  // The hint text key for the current step, or null.
  virtual const char* hintKey() const = 0;
  // The update's step after the resume dialog, when no dialog is open.
  virtual void updateWithoutDialog() {}

  // The arrow starts hidden at (70, 300); pointing shows it and starts the bob.
  void putArrow();
  void pointArrow(engine::Vec2 at);
  void saveTutorialStep(int step);
  bool isTutorialOver() const { return tutorial_ >= Helper::kTutorialEnd; }

  // Shows an interstitial on the way back to the field, only after the
  // tutorial and when the last one is long enough ago.
  void offerInterstitial() const;

  // The factories every screen offers: a new layer built for its argument,
  // and a scene holding it.
  template <typename T>
  static std::unique_ptr<T> createBuilt(const GameContext& context, int arg) {
    auto layer = T::createScene(context);
    if (!layer || !layer->initWithInt(arg)) return nullptr;
    return layer;
  }

  int tutorial_ = 0;

 private:
  engine::Sprite* arrow_ = nullptr;
  int arrowCounter_ = -1;
  static constexpr int kArrowPeriod = 50;
};
