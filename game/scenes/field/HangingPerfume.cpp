/*
 * Hangs a board with the chosen perfume from the curtain and shifts its holder sideways as the
 * device tilts. build() comes first and keeps a plain pointer to the holder, which the node tree
 * owns. Each tilt() then eases the stored angle and turns it into the holder's x.
 */
#include "scenes/field/HangingPerfume.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/Sprite.h"
#include "services/Helper.h"

void HangingPerfume::build(const GameContext& context, engine::Node* curtain, engine::Size visible,
                           float adjustY, int food) {
  auto board = engine::Sprite::create(context.resources(), "chain_board.png");
  if (!board) return;
  board->setAnchorPoint({0.5f, 1});
  board->setPosition(visible.width / 2, visible.height < 1136 ? adjustY : 0);
  if (auto holder = engine::Sprite::create(context.resources(), "food_shadow.png")) {
    holder->setPosition(kRestX, kY);
    holder->setScale(1);
    holder->setName("food_holder");
    if (auto perfume =
            engine::Sprite::create(context.resources(), "food" + std::to_string(food) + ".png")) {
      perfume->setPosition(40, 60);
      holder->addChild(std::move(perfume));
    }
    holder_ = board->addChild(std::move(holder));
  }
  curtain->addChild(std::move(board), 3);
}

void HangingPerfume::tilt(double x) {
  x = std::clamp(x, -1.0, 1.0);
  // The chain eases halfway towards 45 degrees against the tilt.
  angle_ += (-45 * x - angle_) * 0.5;
  // From rest, a steady tilt of 1 gives -22.5 and then -33.75 degrees, so x goes from 94 to 60.25
  // and then 43.375.
  if (holder_) holder_->setPosition(static_cast<float>(kRestX + 1.5 * angle_), kY);
}
