#pragma once

#include <array>
#include <optional>

#include "scenes/field/FieldSimulation.h"
#include "scenes/field/FieldSlot.h"
#include "scenes/field/SlotState.h"
#include "services/GameContext.h"

namespace engine {
class Node;
class Sprite;
class SpriteFrameCache;
}  // namespace engine

class CharaSprite;

// The fifteen slots as the player sees them: a shadow per slot with the
// slot's CharaSprite on it (tag 1), placed, sized, turned and animated as the
// simulation's slots say. It draws; it decides nothing.
class SlotsView {
 public:
  static constexpr int kSlotCount = FieldSimulation::kSlotCount;

  // Adds the fifteen shadows to `layer`, each with its visitor, still empty.
  void build(const GameContext& context, engine::Node* layer, const FieldSimulation* sim);
  // Lower visitors are drawn in front, by where they stand now.
  void order();
  // Shows the slots as the rules left them.
  void draw();
  void drawSlot(int i);
  // Starts the look of `state` on slot `slot`'s visitor: its sound, its still
  // picture and its looping frames.
  void runLook(int slot, SlotState state);
  // Stops slot `slot`'s animation, back to the picture shown before it.
  void stopLook(int slot);
  // The slot `chara` stands in; -1 when it is none of them.
  int slotOf(const CharaSprite* chara) const;

  engine::Sprite* shadow(int i) const { return shadows_[static_cast<size_t>(i)]; }

 private:
  CharaSprite* chara(int i) const { return charas_[static_cast<size_t>(i)]; }

  engine::Node* layer_ = nullptr;
  // The context it was built with, whose sound the looks play.
  std::optional<GameContext> context_;
  // The sprite frames the looks are drawn from.
  engine::SpriteFrameCache* frames_ = nullptr;
  const FieldSimulation* sim_ = nullptr;
  std::array<engine::Sprite*, kSlotCount> shadows_{};
  std::array<CharaSprite*, kSlotCount> charas_{};
  // Each slot as its sprites last showed it; empty until first drawn.
  std::array<std::optional<FieldSlot>, kSlotCount> drawn_{};
};
