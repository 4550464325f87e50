// What each slot state looks like: one looping frame animation per state on
// the slot's CharaSprite. These operations are the only places that set the
// states 1 to 8.
#include <cstdio>

#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/RepeatForever.h"
#include "scenes/field/CharaSprite.h"
#include "scenes/field/GameLayer.h"
#include "services/Helper.h"
#include "services/TutorialStep.h"

namespace {

constexpr float kFrameSeconds = 0.07f;

std::shared_ptr<const engine::SpriteFrame> frameNamed(const char* name) {
  return engine::Director::getInstance()->getSpriteFrameCache().getSpriteFrameByName(name);
}

// Adds the frames formatted with (number, i) for i = 0..count-1; a missing
// frame is left out rather than shown as nothing.
void addFrames(engine::Animation& animation, const char* format, int number, int count) {
  char name[40];
  for (int i = 0; i < count; ++i) {
    std::snprintf(name, sizeof name, format, number, i);
    if (auto frame = frameNamed(name)) animation.addSpriteFrame(std::move(frame));
  }
}

void addFrame(engine::Animation& animation, const char* format, int number) {
  char name[40];
  std::snprintf(name, sizeof name, format, number);
  if (auto frame = frameNamed(name)) animation.addSpriteFrame(std::move(frame));
}

std::shared_ptr<engine::Animation> newAnimation() {
  auto animation = engine::Animation::create();
  animation->setDelayPerUnit(kFrameSeconds);
  // Stopping puts back the picture shown before the animation started.
  animation->setRestoreOriginalFrame(true);
  return animation;
}

void loop(CharaSprite* chara, std::shared_ptr<engine::Animation> animation) {
  chara->runAction(engine::RepeatForever::create(engine::Animate::create(std::move(animation))));
}

// The smoke puff is the same for every monster.
void addPuff(engine::Animation& animation) {
  for (int i = 0; i < 8; ++i) addFrame(animation, "mokumoku_%d.png", i);
}

}  // namespace

void GameLayer::runCharaAnimation(CharaSprite* chara) {
  chara->stopAllActions();
  // The picture a resting visitor shows is the one from before its walk:
  // make that its own first walk frame, whichever monster had the slot before.
  char first[40];
  std::snprintf(first, sizeof first, "chara%d_0.png", chara->getCharaNo());
  if (auto frame = frameNamed(first)) chara->setSpriteFrame(std::move(frame));
  auto animation = newAnimation();
  addFrames(*animation, "chara%d_%d.png", chara->getCharaNo(), 12);
  loop(chara, animation);
  chara->setStatus(1);
  chara->setFrameCount(0);
}

void GameLayer::runCharaBrokenAnimation(CharaSprite* chara) {
  Helper::playAttack();
  chara->stopAllActions();
  auto animation = newAnimation();
  addFrame(*animation, "chara%d_broken.png", chara->getCharaNo());
  loop(chara, animation);
  chara->setStatus(2);
}

void GameLayer::runMokumokuAnimation(CharaSprite* chara) {
  Helper::playBroken();
  chara->stopAllActions();
  auto animation = newAnimation();
  addPuff(*animation);
  loop(chara, animation);
  chara->setStatus(3);
  chara->setFrameCount(0);
  if (tutorial_ == tutorial::kBreak) {
    saveStep(tutorial::kFirstEgg);
    if (!getModal()) openLesson(tutorial::kEggPage, "tutorial3");
  } else if (tutorial_ == tutorial::kBreakAgain) {
    saveStep(tutorial::kSecondEgg);
  }
}

void GameLayer::runCoinAnimation(CharaSprite* chara) {
  chara->stopAllActions();
  auto animation = newAnimation();
  addFrames(*animation, "coin%d_%d.png", chara->getRank(), 4);
  loop(chara, animation);
  chara->setStatus(4);
  chara->setFrameCount(0);
}

void GameLayer::runEggAnimation(CharaSprite* chara) {
  chara->stopAllActions();
  auto animation = newAnimation();
  addFrames(*animation, "egg%d_%d.png", chara->getRank(), 4);
  loop(chara, animation);
  chara->setStatus(5);
  chara->setFrameCount(0);
}

void GameLayer::runEggBrokenAnimation(CharaSprite* chara) {
  Helper::playAttack();
  chara->stopAllActions();
  auto animation = newAnimation();
  addFrame(*animation, "egg%d_broken.png", chara->getRank());
  loop(chara, animation);
  chara->setStatus(6);
}

void GameLayer::runMokumokuAnimation2(CharaSprite* chara) {
  Helper::playBroken();
  chara->stopAllActions();
  auto animation = newAnimation();
  addPuff(*animation);
  loop(chara, animation);
  chara->setStatus(7);
  chara->setFrameCount(0);
}

void GameLayer::runCharaChildAnimation(CharaSprite* chara) {
  chara->stopAllActions();
  auto animation = newAnimation();
  addFrame(*animation, "chara%d_3.png", chara->getCharaNo());
  loop(chara, animation);
  chara->setStatus(8);
  chara->setScale(0.5f);
}
