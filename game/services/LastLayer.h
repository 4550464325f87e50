#pragma once

// Where a detail screen was opened from, so that its back button returns
// there: the saved "s_layer_%d" values, one slot for each detail screen.
namespace lastLayer {

enum Slot : int {
  // The perfume detail: opened from the perfume selection or the development list.
  kPerfumeDetail = 1,
  // A monster's detail: opened from a perfume's detail or the collection.
  kMonsterDetail = 2,
};

enum From : int {
  kFromChangeFood = 1,
  kFromDevelopFood = 2,
  kFromPerfumeDetail = 1,
  kFromCollection = 2,
};

}  // namespace lastLayer
