// Sound: one looping music track and eight effects, honouring the two mute
// settings. The playing track and its audio id are saved, so a scene that
// asks for the music on entry resumes it instead of starting it over.
#include "services/GameSound.h"

#include "engine/AudioEngine.h"

namespace {

std::string soundPath(const std::string& name) {
  return "ogg/" + name + ".ogg";
}

const char* const kEffects[] = {"attack", "broken", "button",  "camera",
                                "child",  "coin",   "develop", "levelup"};

}  // namespace

void GameSound::playBGM() {
  playBGM("bgm", 1);
}

void GameSound::playBGM(const std::string& name, int track) {
  if (saved_.checkMuteMe()) return;
  if (saved_.getCurrentBGM() == track) {
    // Already this track, perhaps paused: carry on where it was.
    resumeAllSound();
    return;
  }
  int previous = saved_.getCurrentSoundId();
  if (previous >= 0) audio_.stop(previous);
  int id = audio_.play2d(soundPath(name), true, 1.0f);
  // A failed play stores its negative id too: the track counts as started and
  // later calls only resume, so the music stays silent until stopBGM().
  saved_.saveCurrentSoundId(id);
  saved_.saveCurrentBGM(track);
}

void GameSound::stopBGM() {
  int id = saved_.getCurrentSoundId();
  if (id >= 0) audio_.stop(id);
  saved_.saveCurrentSoundId(-1);
  saved_.saveCurrentBGM(0);
}

void GameSound::playSE(const std::string& name) {
  if (saved_.checkMuteSe()) return;
  audio_.play2d(soundPath(name), false, 1.0f);
}

void GameSound::playAttack() {
  playSE("attack");
}

void GameSound::playBroken() {
  playSE("broken");
}

void GameSound::playButton() {
  playSE("button");
}

void GameSound::playCamera() {
  playSE("camera");
}

void GameSound::playChild() {
  playSE("child");
}

void GameSound::playCoin() {
  playSE("coin");
}

void GameSound::playDevelop() {
  playSE("develop");
}

void GameSound::playLevelup() {
  playSE("levelup");
}

void GameSound::prepareAllSE() {
  for (const char* name : kEffects) audio_.preload(soundPath(name));
}

void GameSound::pauseAllSound() {
  audio_.pauseAll();
}

void GameSound::resumeAllSound() {
  if (saved_.checkMuteMe()) return;
  audio_.resumeAll();
}
