#pragma once

#include <memory>
#include <optional>

#include "engine/Acceleration.h"
#include "engine/KeyCode.h"
#include "engine/Scene.h"
#include "engine/Touch.h"
#include "scenes/field/FieldCurtain.h"
#include "scenes/field/FieldMenus.h"
#include "scenes/field/FieldSimulation.h"
#include "scenes/field/FieldSky.h"
#include "scenes/field/FieldTutorial.h"
#include "scenes/field/HangingPerfume.h"
#include "scenes/field/MovieOffer.h"
#include "scenes/field/NewAppNotice.h"
#include "scenes/field/PleaseWaitBand.h"
#include "scenes/field/SlotState.h"
#include "scenes/field/SlotsView.h"
#include "ui/SceneLayer.h"

namespace engine {
class Director;
class Node;
class Sprite;
}  // namespace engine

class CharaSprite;

// The field: the game's main scene. Fifteen slots where visitors walk, get
// broken into coins and eggs, hatch and fly to the counters; the hanging
// perfume, the menus, the coin counter and the tutorial that runs through it.
//
// The rules of the slots live in FieldSimulation; the layer wires the parts
// that draw what they decide, each with its own state: the sky (FieldSky), the
// curtain with the clock, camera and big banner (FieldCurtain), the hanging
// perfume (HangingPerfume), the menus, badges and coin counter (FieldMenus),
// the band that asks the player to wait (PleaseWaitBand), the reward movie's
// offer (MovieOffer), the new-app notice (NewAppNotice), the tutorial's
// lessons and arrow (FieldTutorial) and the fifteen visitors' sprites and
// looks (SlotsView). Its own code is building and touches (GameLayer.cpp),
// the per-frame loop (GameLayerLoop.cpp), the states the visitors' sprites
// enter (GameLayerAnimations.cpp) and the buttons, upkeep and input
// (GameLayerControls.cpp).
class GameLayer : public SceneLayer, private FieldSimulation::Listener {
 public:
  using SceneLayer::SceneLayer;
  static constexpr int kSlotCount = FieldSimulation::kSlotCount;
  static std::unique_ptr<engine::Scene> sceneWithInt(const GameContext& context, int background);
  static std::unique_ptr<GameLayer> createScene(const GameContext& context);
  static std::unique_ptr<GameLayer> createWithInt(const GameContext& context, int background);
  // The field the director shows now, once a fade to it has ended; null
  // while another screen runs or a fade is on.
  static GameLayer* running(engine::Director& director);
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

  bool onTouchBegan(engine::Touch* touch);
  void onTouchMoved(engine::Touch* touch);
  void onTouchEnded(engine::Touch* touch);
  void onTouchCancelled(engine::Touch* touch);
  void onKeyPressed(engine::KeyCode key);
  void onAcceleration(const engine::Acceleration& acceleration);

  // The hint for a button the tutorial does not allow yet.
  void toTutorial();
  // A dialog or the new-app notice is open.
  bool isWindowExist() const;

  // Each enters its state on the chara's slot and starts the state's look.
  void runCharaAnimation(CharaSprite* chara);
  void runCharaBrokenAnimation(CharaSprite* chara);
  void runMokumokuAnimation(CharaSprite* chara);
  void runCoinAnimation(CharaSprite* chara);
  void runEggAnimation(CharaSprite* chara);
  void runEggBrokenAnimation(CharaSprite* chara);
  void runMokumokuAnimation2(CharaSprite* chara);
  void runCharaChildAnimation(CharaSprite* chara);

  // The shadow of slot i, 0..14, as last drawn; its child with tag 1 is the
  // slot's CharaSprite. Visitors are placed through the simulation.
  engine::Sprite* getSlot(int i) const { return slots_.shadow(i); }
  int getTutorialStep() const { return sim_->step(); }
  FieldSimulation& getSimulation() { return *sim_; }

  const char* className() const override { return "GameLayer"; }

 protected:
  void onModalChoice(int type, int selected) override;

 private:
  // Construction (GameLayer.cpp).
  void listen();
  // Keeps the pending touch's location in step with its finger, as the one
  // touch object the platform hands out would be.
  void followPendingTouch(const engine::Touch* touch);

  // The loop (GameLayerLoop.cpp).
  int passSlots();
  void updateEmptyOrBusy(int occupied);
  void lookChanged(int slot, SlotState state) override;
  void walkEnded(int slot) override;
  void flightLanded(int slot, SlotState flight, int balance) override;
  void stepReached(int step) override;

  // The visitors' states entered by their sprites (GameLayerAnimations.cpp).
  void enterState(CharaSprite* chara, SlotState state);

  // Stops the loop and lets go of the big banner before the field asks for
  // the next screen, which is built only then (GameLayerControls.cpp).
  void leaveField();

  // Field geometry, fixed when the field is built.
  engine::Size visible_;
  float bottomBlank_ = 0;
  float topBlank_ = 0;
  float adjustY_ = 0;

  std::unique_ptr<FieldSimulation> sim_;
  FieldSky sky_;
  FieldCurtain curtain_;
  HangingPerfume perfume_;
  PleaseWaitBand pleaseWait_;
  MovieOffer movie_;
  NewAppNotice notice_;
  FieldTutorial tutorial_;
  SlotsView slots_;
  FieldMenus menus_;
  std::optional<engine::Touch> pending_;
  bool badgeRefreshed_ = false;
  bool loopHasRun_ = false;
};
