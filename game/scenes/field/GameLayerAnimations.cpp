// What each slot state looks like: one looping frame animation per state on
// the slot's CharaSprite, or one still picture for a flight restored from the
// save. The run...Animation operations enter their state through the field's
// rules, which alone set the states.
#include <string>

#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/RepeatForever.h"
#include "scenes/field/CharaSprite.h"
#include "scenes/field/FieldSimulation.h"
#include "scenes/field/GameLayer.h"
#include "services/Helper.h"
#include "ui/Format.h"

namespace {

constexpr float kFrameSeconds = 0.07f;

// Which number a look's picture names carry.
enum class Number { kChara, kRank, kNone };

struct Look {
  SlotState state;
  // Played as the look starts.
  void (*sound)();
  // Shown before the animation starts, and kept when it stops: the walk's
  // own first picture, or a restored flight's only one.
  const char* still;
  // The looping frames: with the number and the frame index, with the frame
  // index alone (Number::kNone), or with the number alone for one frame.
  const char* frames;
  Number number;
  int count;
};

constexpr Look kLooks[] = {
    {SlotState::kWalking, nullptr, "chara%d_0.png", "chara%d_%d.png", Number::kChara, 12},
    {SlotState::kBroken, &Helper::playAttack, nullptr, "chara%d_broken.png", Number::kChara, 1},
    // The smoke puff is the same for every monster.
    {SlotState::kPuff, &Helper::playBroken, nullptr, "mokumoku_%d.png", Number::kNone, 8},
    {SlotState::kCoin, nullptr, nullptr, "coin%d_%d.png", Number::kRank, 4},
    {SlotState::kEgg, nullptr, nullptr, "egg%d_%d.png", Number::kRank, 4},
    {SlotState::kCrackedEgg, &Helper::playAttack, nullptr, "egg%d_broken.png", Number::kRank, 1},
    {SlotState::kHatching, &Helper::playBroken, nullptr, "mokumoku_%d.png", Number::kNone, 8},
    {SlotState::kChild, nullptr, nullptr, "chara%d_3.png", Number::kChara, 1},
    {SlotState::kChildFlying, nullptr, "chara%d_3.png", nullptr, Number::kChara, 0},
    {SlotState::kCoinFlying, nullptr, "coin%d_0.png", nullptr, Number::kRank, 0},
};

const Look* lookOf(SlotState state) {
  for (const Look& look : kLooks)
    if (look.state == state) return &look;
  return nullptr;
}

std::shared_ptr<const engine::SpriteFrame> frameNamed(const char* name) {
  return engine::Director::getInstance()->getSpriteFrameCache().getSpriteFrameByName(name);
}

}  // namespace

void GameLayer::runLook(int slot, SlotState state) {
  CharaSprite* chara = charas_[static_cast<size_t>(slot)];
  const Look* look = lookOf(state);
  if (!chara || !look) return;
  if (look->sound) look->sound();
  chara->stopAllActions();
  const FieldSlot& s = sim_->slot(slot);
  int number = look->number == Number::kRank ? s.rank : s.chara;
  if (look->still) {
    if (auto frame = frameNamed(ui::format(look->still, number).c_str()))
      chara->setSpriteFrame(std::move(frame));
  }
  if (look->count == 0) return;
  auto animation = engine::Animation::create();
  animation->setDelayPerUnit(kFrameSeconds);
  // Stopping puts back the picture shown before the animation started.
  animation->setRestoreOriginalFrame(true);
  for (int i = 0; i < look->count; ++i) {
    std::string name = look->number == Number::kNone ? ui::format(look->frames, i)
                       : look->count == 1            ? ui::format(look->frames, number)
                                                     : ui::format(look->frames, number, i);
    // A missing frame is left out rather than shown as nothing.
    if (auto frame = frameNamed(name.c_str())) animation->addSpriteFrame(std::move(frame));
  }
  chara->runAction(engine::RepeatForever::create(engine::Animate::create(std::move(animation))));
}

void GameLayer::enterState(CharaSprite* chara, SlotState state) {
  for (int i = 0; i < kSlotCount; ++i) {
    if (charas_[static_cast<size_t>(i)] != chara) continue;
    sim_->enter(i, state);
    drawSlot(i);
    return;
  }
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

void GameLayer::runMokumokuAnimation2(CharaSprite* chara) {
  enterState(chara, SlotState::kHatching);
}

void GameLayer::runCharaChildAnimation(CharaSprite* chara) {
  enterState(chara, SlotState::kChild);
}
