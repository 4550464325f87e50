#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine/Geometry.h"
#include "scenes/field/FieldSlot.h"
#include "scenes/field/SlotState.h"
#include "services/GameContext.h"

// The field's rules, without a scene: the fifteen slots restored from the
// save, one frame of taps, rests, walks and flights, and the calling of
// visitors (with the time away made up), the tutorial step they follow, and
// every count and slot change saved as it happens. The clock, the random
// numbers and the saved values all come from the one context it is given
// (a test sets that context's clock and store and nothing else), where a credit (a break, a coin, a
// child) and the slot change that earned it become durable together, so a crash between them can
// neither lose nor repeat it. What the player sees is the listener's business: it is told when a
// slot takes a look of its own, when a walk ends, when a flight lands and when the rules move the
// tutorial on.
class FieldSimulation {
 public:
  static constexpr int kSlotCount = 15;
  // Seconds between two visitors.
  static constexpr int kSpawnInterval = 10;

  class Listener {
   public:
    virtual ~Listener() = default;
    // The slot entered a state with a look of its own (every state but
    // kEmpty on restore; the walk, break, puff, coin, egg, crack, hatch and
    // child states in play).
    virtual void lookChanged(int slot, SlotState state) = 0;
    // The walker arrived: its walk stops while it rests.
    virtual void walkEnded(int slot) = 0;
    // A coin or a child reached its counter and the slot is empty. `balance`
    // is the coin balance after a coin, 0 after a child.
    virtual void flightLanded(int slot, SlotState flight, int balance) = 0;
    // A puff or an egg moved the tutorial to `step` (saved).
    virtual void stepReached(int step) = 0;
  };

  // Reads the step, the perfume and its level. The context's clock and
  // random numbers drive it and its saved values are the ones it reads and
  // writes. bottomBlank: the canvas below the field, which places the
  // field's band and the counters the flights go to.
  FieldSimulation(const GameContext& context, float bottomBlank);

  // Null: nobody watches.
  void setListener(Listener* listener) { listener_ = listener; }

  // Reads the fifteen slots and the last visit time; every slot gets a random place and destination
  // inside the field, whether or not a visitor is there.
  void restore();
  // One frame of the slots. `tap` is a canvas point or none: the first
  // occupied slot under it takes it. Answers how many slots are occupied.
  int pass(std::optional<engine::Vec2> tap);
  // Calls the visitors owed since the last one, by the perfume and the day
  // part (1..4), into the free slots; the last one walks in from outside.
  // Answers how many came.
  int callVisitors(int occupied, int dayPart);
  // The last visit time, read again after something else changed it.
  void reloadLastVisit();

  // Enters a state with a look of its own, as the field's run...Animation
  // operations do: the frame count restarts where the state counts frames,
  // and a puff moves the tutorial on at the breaking lessons.
  void enter(int slot, SlotState state);

  // Whether a tap moves a slot in this state on: a walker breaks, a broken
  // one puffs, a coin or a child flies off, an egg cracks and a cracked one
  // hatches.
  static bool takesTap(SlotState state);

  // The break count stops at 99999, the owned count at 999.
  void countUpKill(int chara);
  void countUpHave(int chara, int n);

  int step() const { return step_; }
  // The closing pages' steps are kept here only.
  void setStep(int step) { step_ = step; }
  void saveStep(int step);
  int food() const { return food_; }
  int foodLevel() const { return foodLevel_; }
  const FieldSlot& slot(int i) const { return slots_[static_cast<size_t>(i)]; }
  FieldSlot& slot(int i) { return slots_[static_cast<size_t>(i)]; }
  // The lowest y of the field's band: slots are drawn in front by how far
  // below the others they stand.
  float base() const { return static_cast<float>(base_); }

 private:
  void tapSlot(int i);
  void endRest(int i);
  void moveSlot(int i);
  void advanceStep(int step);
  void setInnerPos(FieldSlot& slot);
  void setOuterPos(FieldSlot& slot);
  void setDestPos(FieldSlot& slot);
  void drawRankAndSize(int& rank, int& size);
  int chooseChara(int rank, int dayPart) const;

  GameContext context_;
  Listener* listener_ = nullptr;
  float bottomBlank_;
  int base_;
  int band_;
  int step_ = 0;
  int food_ = 1;
  int foodLevel_ = 0;
  int64_t lastSpawn_ = 0;
  std::array<FieldSlot, kSlotCount> slots_{};
};
