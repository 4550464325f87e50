// What each slot state looks like: one looping frame animation per state on
// the slot's CharaSprite, or one still picture for a flight restored from the
// save; and the slot's place, size and facing.
#include "scenes/field/SlotsView.h"

#include <string>
#include <utility>

#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/RepeatForever.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "scenes/field/CharaSprite.h"
#include "services/Format.h"

namespace {

constexpr float kFrameSeconds = 0.07f;

// Which number a look's picture names carry.
enum class Number { kChara, kRank, kNone };

struct Look {
  SlotState state;
  // Played as the look starts.
  void (GameSound::*sound)();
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
    {SlotState::kBroken, &GameSound::playAttack, nullptr, "chara%d_broken.png", Number::kChara, 1},
    // The smoke puff is the same for every monster.
    {SlotState::kPuff, &GameSound::playBroken, nullptr, "mokumoku_%d.png", Number::kNone, 8},
    {SlotState::kCoin, nullptr, nullptr, "coin%d_%d.png", Number::kRank, 4},
    {SlotState::kEgg, nullptr, nullptr, "egg%d_%d.png", Number::kRank, 4},
    {SlotState::kCrackedEgg, &GameSound::playAttack, nullptr, "egg%d_broken.png", Number::kRank, 1},
    {SlotState::kHatching, &GameSound::playBroken, nullptr, "mokumoku_%d.png", Number::kNone, 8},
    {SlotState::kChild, nullptr, nullptr, "chara%d_3.png", Number::kChara, 1},
    {SlotState::kChildFlying, nullptr, "chara%d_3.png", nullptr, Number::kChara, 0},
    {SlotState::kCoinFlying, nullptr, "coin%d_0.png", nullptr, Number::kRank, 0},
};

const Look* lookOf(SlotState state) {
  for (const Look& look : kLooks)
    if (look.state == state) return &look;
  return nullptr;
}

// Whether two readings of a slot differ in nothing but the place.
bool sameButPlace(const FieldSlot& a, const FieldSlot& b) {
  return a.shown == b.shown && a.destX == b.destX && a.destY == b.destY &&
         a.frameCount == b.frameCount && a.state == b.state && a.chara == b.chara &&
         a.rank == b.rank && a.size == b.size && a.facingLeft == b.facingLeft;
}

}  // namespace

void SlotsView::build(const GameContext& context, engine::Node* layer, const FieldSimulation* sim) {
  context_ = context;
  frames_ = &context.resources().getSpriteFrameCache();
  layer_ = layer;
  sim_ = sim;
  for (int i = 0; i < kSlotCount; ++i) {
    auto shadow = engine::Sprite::create(context.resources(), "shadow.png");
    auto chara = CharaSprite::createWithSpriteFrameName(context.resources(), "chara1_0.png");
    if (!shadow || !chara) continue;
    chara->setAnchorPoint({0.5f, 0});
    chara->setPosition(60, 14);
    CharaSprite* c = chara.get();
    engine::Sprite* s = layer->addChild(std::move(shadow), 1);
    s->addChild(std::move(chara), 1, 1);
    shadows_[static_cast<size_t>(i)] = s;
    charas_[static_cast<size_t>(i)] = c;
  }
}

void SlotsView::order() {
  for (int i = 0; i < kSlotCount; ++i)
    if (engine::Sprite* s = shadow(i))
      layer_->reorderChild(s, 499 - static_cast<int>(sim_->slot(i).y - sim_->base()));
}

void SlotsView::draw() {
  for (int i = 0; i < kSlotCount; ++i) drawSlot(i);
}

void SlotsView::drawSlot(int i) {
  engine::Sprite* shadow = this->shadow(i);
  CharaSprite* chara = this->chara(i);
  if (!shadow || !chara) return;
  const FieldSlot& s = sim_->slot(i);
  shadow->setPosition(s.x, s.y);
  // A walker changes only its place from one frame to the next: the rest is
  // handed to the sprites only when it changed since they were last drawn.
  std::optional<FieldSlot>& drawn = drawn_[static_cast<size_t>(i)];
  if (drawn && sameButPlace(*drawn, s)) return;
  drawn = s;
  shadow->setVisible(s.shown);
  shadow->setScale(static_cast<float>(s.size));
  chara->setFlippedX(s.facingLeft);
  // A child is shown at half size, in its slot and on its way.
  bool child = s.state == SlotState::kChild || s.state == SlotState::kChildFlying;
  chara->setScale(child ? 0.5f : 1);
  chara->setDest(s.destX, s.destY);
  chara->setFrameCount(s.frameCount);
  chara->setStatus(static_cast<int>(s.state));
  chara->setCharaNo(s.chara);
  chara->setRank(s.rank);
  chara->setSize(s.size);
}

void SlotsView::runLook(int slot, SlotState state) {
  CharaSprite* chara = this->chara(slot);
  const Look* look = lookOf(state);
  if (!chara || !look) return;
  if (look->sound) (context_->sound().*look->sound)();
  chara->stopAllActions();
  const FieldSlot& s = sim_->slot(slot);
  int number = look->number == Number::kRank ? s.rank : s.chara;
  if (look->still) {
    if (auto frame = frames_->getSpriteFrameByName(ui::format(look->still, number)))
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
    if (auto frame = frames_->getSpriteFrameByName(name))
      animation->addSpriteFrame(std::move(frame));
  }
  chara->runAction(engine::RepeatForever::create(engine::Animate::create(std::move(animation))));
}

void SlotsView::stopLook(int slot) {
  if (CharaSprite* chara = this->chara(slot)) chara->stopAllActions();
}

int SlotsView::slotOf(const CharaSprite* chara) const {
  for (int i = 0; i < kSlotCount; ++i)
    if (this->chara(i) == chara) return i;
  return -1;
}
