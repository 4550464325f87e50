#pragma once

#include <memory>
#include <string>

#include "engine/Sprite.h"

// The visitor of one field slot: a sprite that also carries where it is
// walking to, how many frames it has spent in its state, the state itself
// (a SlotState, by its saved number) and the monster it shows, with that
// monster's rank and size, as the field last drew them.
class CharaSprite : public engine::Sprite {
 public:
  // Null when the frame is not in the sprite-frame cache.
  static std::unique_ptr<CharaSprite> createWithSpriteFrameName(engine::Resources& resources,
                                                                const std::string& frameName);

  float getDestX() const { return destX_; }
  float getDestY() const { return destY_; }
  void setDest(float x, float y) {
    destX_ = x;
    destY_ = y;
  }
  int getFrameCount() const { return frameCount_; }
  void setFrameCount(int count) { frameCount_ = count; }
  int getStatus() const { return status_; }
  void setStatus(int status) { status_ = status; }
  int getCharaNo() const { return charaNo_; }
  void setCharaNo(int chara) { charaNo_ = chara; }
  int getRank() const { return rank_; }
  void setRank(int rank) { rank_ = rank; }
  int getSize() const { return size_; }
  void setSize(int size) { size_ = size; }

  const char* className() const override { return "CharaSprite"; }

 private:
  float destX_ = 0;
  float destY_ = 0;
  int frameCount_ = 0;
  int status_ = 0;
  int charaNo_ = 1;
  int rank_ = 1;
  int size_ = 1;
};
