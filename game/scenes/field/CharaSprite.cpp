/*
 * Creates the sprite, dropping it and answering null if its initialisation fails.
 */
#include "scenes/field/CharaSprite.h"

std::unique_ptr<CharaSprite> CharaSprite::createWithSpriteFrameName(const std::string& frameName) {
  auto sprite = std::make_unique<CharaSprite>();
  if (!sprite->initWithSpriteFrameName(frameName)) return nullptr;
  return sprite;
}
