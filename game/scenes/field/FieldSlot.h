#pragma once

#include "scenes/field/SlotState.h"

// One of the field's fifteen places as the rules see it: whether a visitor
// is there, where its feet are and where it walks to, how many frames it has
// spent in its state, and which monster it is, of what rank and size.
struct FieldSlot {
  bool shown = false;
  float x = 0;
  float y = 0;
  float destX = 0;
  float destY = 0;
  int frameCount = 0;
  SlotState state = SlotState::kEmpty;
  int chara = 1;
  int rank = 1;
  int size = 1;
  // Turned to the left since its last walk went that way.
  bool facingLeft = false;
};
