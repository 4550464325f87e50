/*
 * Creates a visitor's sprite from a named frame, handing back null instead of a sprite whose
 * initialisation failed.
 */
#include "scenes/field/CharaSprite.h"

std::unique_ptr<CharaSprite> CharaSprite::createWithSpriteFrameName(engine::Resources& resources,
                                                                    const std::string& frameName) {
  auto sprite = std::make_unique<CharaSprite>();
  if (!sprite->initWithSpriteFrameName(resources, frameName)) return nullptr;
  return sprite;
}
