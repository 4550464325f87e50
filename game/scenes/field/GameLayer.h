#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/Acceleration.h"
#include "engine/KeyCode.h"
#include "engine/Scene.h"
#include "engine/Touch.h"
#include "services/TimeAndTimeType.h"
#include "ui/SceneLayer.h"

namespace engine {
class Label;
class LayerColor;
class MenuItem;
class Node;
class Sprite;
}  // namespace engine

class CharaSprite;

// The field: the game's main scene. Fifteen slots where visitors walk, get
// broken into coins and eggs, hatch and fly to the counters; the hanging
// perfume, the menus, the coin counter and the tutorial that runs through it.
//
// The implementation is split by concern: construction and touches
// (GameLayer.cpp), the per-frame loop (GameLayerLoop.cpp), the visitors'
// animations (GameLayerAnimations.cpp), the tutorial (GameLayerTutorial.cpp)
// and the buttons, upkeep and input (GameLayerControls.cpp).
class GameLayer : public SceneLayer {
 public:
  static constexpr int kSlotCount = 15;
  // Where the tutorial's arrow points on the main menu: x on "change_perfume"
  // and "develop_perfume", y above the bottom blank.
  static constexpr float kChangePerfumeArrowX = 70;
  static constexpr float kDevelopPerfumeArrowX = 200;
  static constexpr float kMenuArrowDy = 170;

  static std::unique_ptr<engine::Scene> sceneWithInt(int background);
  static std::unique_ptr<GameLayer> createScene();
  static std::unique_ptr<GameLayer> createWithInt(int background);
  // The argument carries no meaning for the field.
  GameLayer* initWithInt(int background);

  void update(float dt) override;
  // The once-a-second upkeep: ads, the movie reward, the movie offer and the
  // new-app notice.
  void updateInfo(float dt);

  void selectMenu(engine::Node* sender);
  void selectMiniMenu(engine::Node* sender);
  void camera_pushed(engine::Node* sender);
  void movie_button_pushed(engine::Node* sender);
  void movie_close_pushed(engine::Node* sender);
  void newapp_button_pushed(engine::Node* sender);
  void selectShare(engine::Node* sender);

  void checkBadge();
  void setNewAppContent();
  void setCurrentTimeLabel(const TimeAndTimeType& time);

  bool onTouchBegan(engine::Touch* touch);
  void onTouchMoved(engine::Touch* touch);
  void onTouchEnded(engine::Touch* touch);
  void onTouchCancelled(engine::Touch* touch);
  void onKeyPressed(engine::KeyCode key);
  void onAcceleration(const engine::Acceleration& acceleration);

  // The hint for a button the tutorial does not allow yet.
  void toTutorial();
  // The break count stops at 99999, the owned count at 999.
  void countUpKill(int chara);
  void countUpHave(int chara, int n);
  void setInnerPos(engine::Sprite* shadow);
  void setOuterPos(engine::Sprite* shadow);
  void setDestPos(CharaSprite* chara);
  // A dialog or the new-app notice is open.
  bool isWindowExist() const;

  void runCharaAnimation(CharaSprite* chara);
  void runCharaBrokenAnimation(CharaSprite* chara);
  void runMokumokuAnimation(CharaSprite* chara);
  void runCoinAnimation(CharaSprite* chara);
  void runEggAnimation(CharaSprite* chara);
  void runEggBrokenAnimation(CharaSprite* chara);
  void runMokumokuAnimation2(CharaSprite* chara);
  void runCharaChildAnimation(CharaSprite* chara);

  // The shadow of slot i, 0..14; its child with tag 1 is the slot's
  // CharaSprite. Tests place visitors through it.
  engine::Sprite* getSlot(int i) const { return slots_[static_cast<size_t>(i)]; }
  int getTutorialStep() const { return tutorial_; }

  const char* className() const override { return "GameLayer"; }

 protected:
  void onModalChoice(int type, int selected) override;

 private:
  // Construction (GameLayer.cpp).
  void buildSkies();
  void buildCurtain();
  void buildPleaseWait();
  void buildHangingFood();
  void buildMenus();
  void buildMiniMenu(engine::Node* holder, engine::Node* coinFrame);
  void buildArrow();
  void restoreSlots();
  void buildMovieOffer();
  void buildNotice();
  void listen();
  // Keeps the pending touch's location in step with its finger, as the one
  // touch object the platform hands out would be.
  void followPendingTouch(const engine::Touch* touch);

  // The loop (GameLayerLoop.cpp).
  void stepClock();
  void stepArrow();
  void stepMovieOffer();
  void dropBigBanner();
  void raiseCurtain();
  int passSlots();
  void tapSlot(CharaSprite* chara);
  void endRest(CharaSprite* chara);
  void moveSlot(engine::Sprite* shadow, CharaSprite* chara);
  void updateEmptyOrBusy(int occupied);
  void callVisitors(int occupied);
  void drawRankAndSize(int& rank, int& size);
  int chooseChara(int rank) const;

  // The tutorial (GameLayerTutorial.cpp).
  void openLessons();
  void lessonsOnEmptyField();
  void openLesson(int type, const char* key);
  void showArrow(float x, float y);
  void saveStep(int step);

  // Stops the loop and lets go of the big banner before the field asks for
  // the next screen, which is built only then (GameLayerControls.cpp).
  void leaveField();

  // Field geometry, fixed when the field is built.
  engine::Size visible_;
  float bottomBlank_ = 0;
  float topBlank_ = 0;
  float adjustY_ = 0;
  int base_ = 0;
  int band_ = 10;

  int tutorial_ = 0;
  int food_ = 1;
  int foodLevel_ = 0;
  std::optional<engine::Touch> pending_;
  int spawnInterval_ = 10;
  int64_t lastSpawn_ = 0;
  bool bannerShown_ = false;
  int64_t bannerTime_ = 0;
  bool badgeRefreshed_ = false;
  bool loopHasRun_ = false;
  // 0 off, 1 offered, -1 dismissed for the rest of the scene.
  int movieState_ = 0;
  bool noticeRequested_ = false;
  TimeAndTimeType current_;
  TimeAndTimeType previous_;
  int skyFade_ = 0;
  int bobCount_ = -1;
  int bobPeriod_ = 50;
  double chainAngle_ = 0;

  std::array<engine::Sprite*, 5> skies_{};  // by day-part 1..4
  engine::LayerColor* curtain_ = nullptr;
  engine::Label* clockLabel_ = nullptr;
  engine::MenuItem* camera_ = nullptr;
  engine::LayerColor* pleaseWait_ = nullptr;
  engine::Label* pleaseWaitLabel_ = nullptr;
  engine::Sprite* foodHolder_ = nullptr;
  engine::Sprite* developBadge_ = nullptr;
  engine::Label* developBadgeLabel_ = nullptr;
  engine::Sprite* collectionBadge_ = nullptr;
  engine::Label* collectionBadgeLabel_ = nullptr;
  engine::Label* coinLabel_ = nullptr;
  engine::Sprite* newIcon_ = nullptr;
  engine::Sprite* recommendBadge_ = nullptr;
  engine::Sprite* arrow_ = nullptr;
  engine::Node* movieHolder_ = nullptr;
  engine::Sprite* notice_ = nullptr;
  engine::Label* noticeContent_ = nullptr;
  std::array<engine::Sprite*, kSlotCount> slots_{};
  std::array<CharaSprite*, kSlotCount> charas_{};
};
