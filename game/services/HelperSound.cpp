// Helper's sound: each asks the sound of the game's context.
#include "services/GameSound.h"
#include "services/Helper.h"

// context() returns a temporary that lasts until the end of the statement, long enough for the
// chained call. The methods below work the same way.
void Helper::playBGM() {
  Helper::context().sound().playBGM();
}

void Helper::playBGM(const std::string& name, int track) {
  Helper::context().sound().playBGM(name, track);
}

void Helper::stopBGM() {
  Helper::context().sound().stopBGM();
}

void Helper::playSE(const std::string& name) {
  Helper::context().sound().playSE(name);
}

void Helper::playAttack() {
  Helper::context().sound().playAttack();
}

void Helper::playBroken() {
  Helper::context().sound().playBroken();
}

void Helper::playButton() {
  Helper::context().sound().playButton();
}

void Helper::playCamera() {
  Helper::context().sound().playCamera();
}

// Also the sound of a granted movie reward: checkAndGiveMovieReward plays it before resetting the
// time.
void Helper::playChild() {
  Helper::context().sound().playChild();
}

void Helper::playCoin() {
  Helper::context().sound().playCoin();
}

void Helper::playDevelop() {
  Helper::context().sound().playDevelop();
}

void Helper::playLevelup() {
  Helper::context().sound().playLevelup();
}

void Helper::prepareAllSE() {
  Helper::context().sound().prepareAllSE();
}

// Counterpart of resumeAllSound; code that pauses has to resume on every path back into the game.
void Helper::pauseAllSound() {
  Helper::context().sound().pauseAllSound();
}

void Helper::resumeAllSound() {
  Helper::context().sound().resumeAllSound();
}
