/*
 * Builds the coin display as a frame sprite with the count label as its child, filled from the
 * saved balance; afterwards the text changes only when refresh or show is called.
 */
#include "ui/CoinCounter.h"

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "services/Helper.h"
#include "ui/Palette.h"
#include "ui/Place.h"

CoinCounter CoinCounter::putFramed(engine::Resources& resources, engine::Node* parent,
                                   engine::Vec2 at, int z) {
  CoinCounter counter;
  counter.frame = Place::sprite(resources, parent, "coin_frame.png", {0, 0}, at, z);
  // The count needs the frame as parent and for its size, so nothing more is built without it.
  if (!counter.frame) return counter;
  engine::Size size = counter.frame->getContentSize();
  // The count sits right of the coin drawn at the frame's left end.
  counter.count =
      Place::label(counter.frame, Helper::addConma(Helper::getSavedCoin()), 36, Palette::kBlack,
                   {0.5f, 0.5f}, {size.width * 0.5f + 20, size.height * 0.5f}, 1);
  return counter;
}

CoinCounter CoinCounter::putBoxed(engine::Resources& resources, engine::Node* parent,
                                  engine::Vec2 at, int z) {
  CoinCounter counter;
  counter.frame = Place::sprite(resources, parent, "bar_frame_1_2.png", {1, 0}, at, z);
  if (!counter.frame) return counter;
  engine::Size size = counter.frame->getContentSize();
  Place::sprite(resources, counter.frame, "coin_icon.png", {0, 0.5f}, {10, size.height / 2}, 1);
  // Anchored at its right edge, so longer numbers grow left towards the icon: in a box 200 wide
  // the count ends at x 190.
  counter.count = Place::label(counter.frame, Helper::addConma(Helper::getSavedCoin()), 30,
                               Palette::kBlack, {1, 0.5f}, {size.width - 10, size.height / 2}, 1);
  return counter;
}

void CoinCounter::refresh() const {
  show(Helper::getSavedCoin());
}

// Changes the text only; the save is untouched, so a later refresh puts the saved balance back.
void CoinCounter::show(int coins) const {
  if (count) count->setString(Helper::addConma(coins));
}
