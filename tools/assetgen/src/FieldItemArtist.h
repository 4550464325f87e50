#pragma once

#include "Image.h"

// The things a broken visitor leaves on the field: the smoke puff, the coins
// and eggs of each rank, and the shadow every slot stands on.
class FieldItemArtist {
 public:
  static constexpr int coinSize = 80;
  static constexpr int eggWidth = 80;
  static constexpr int eggHeight = 100;
  static constexpr int puffWidth = 128;
  static constexpr int puffHeight = 160;

  // Frame 0..3 of a coin turning about its upright axis; rank 1 bronze,
  // 2 silver, 3 gold.
  static Image coin(int rank, int frame);
  // Frame 0..3 of an egg rocking on its base.
  static Image egg(int rank, int frame);
  static Image brokenEgg(int rank);
  // Frame 0..7 of a puff that bursts out and thins away.
  static Image puff(int frame);
  // 120 x 28: the visitor stands at (60, 14), the middle of the shadow.
  static Image shadow();
};
