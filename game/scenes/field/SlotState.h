#pragma once

// What a field slot holds. The numbers are the saved "s_status_" values; a
// visitor goes walk -> broken -> puff -> coin or egg, an egg cracks, puffs
// again and leaves a child, and coins and children fly off, which empties
// the slot.
enum class SlotState : int {
  kEmpty = 0,
  kWalking = 1,
  kBroken = 2,
  kPuff = 3,
  kCoin = 4,
  kEgg = 5,
  kCrackedEgg = 6,
  kHatching = 7,
  kChild = 8,
  kChildFlying = 9,
  kCoinFlying = 10,
};
