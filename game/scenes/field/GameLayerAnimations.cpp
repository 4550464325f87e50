// The run...Animation operations: a visitor's sprite enters its state
// through the field's rules, which alone set the states, and is drawn anew.
#include "scenes/field/CharaSprite.h"
#include "scenes/field/FieldSimulation.h"
#include "scenes/field/GameLayer.h"

// Ignores a sprite for which slotOf() gives a negative index, so neither the simulation nor the
// drawing is handed a slot that does not exist.
void GameLayer::enterState(CharaSprite* chara, SlotState state) {
  int slot = slots_.slotOf(chara);
  if (slot < 0) return;
  sim_->enter(slot, state);
  // Drawn only after the simulation has entered the state, so the sprite shows it at once instead
  // of waiting for the next passSlots().
  slots_.drawSlot(slot);
}

void GameLayer::runCharaAnimation(CharaSprite* chara) {
  enterState(chara, SlotState::kWalking);
}

void GameLayer::runCharaBrokenAnimation(CharaSprite* chara) {
  enterState(chara, SlotState::kBroken);
}

void GameLayer::runMokumokuAnimation(CharaSprite* chara) {
  enterState(chara, SlotState::kPuff);
}

void GameLayer::runCoinAnimation(CharaSprite* chara) {
  enterState(chara, SlotState::kCoin);
}

void GameLayer::runEggAnimation(CharaSprite* chara) {
  enterState(chara, SlotState::kEgg);
}

void GameLayer::runEggBrokenAnimation(CharaSprite* chara) {
  enterState(chara, SlotState::kCrackedEgg);
}

// Differs from runMokumokuAnimation() in the state alone: kHatching here, kPuff there.
void GameLayer::runMokumokuAnimation2(CharaSprite* chara) {
  enterState(chara, SlotState::kHatching);
}

void GameLayer::runCharaChildAnimation(CharaSprite* chara) {
  enterState(chara, SlotState::kChild);
}
