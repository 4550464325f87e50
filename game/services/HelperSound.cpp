// Sound: one looping music track and eight effects, honouring the two mute
// settings. The playing track and its audio id are saved, so a scene that
// asks for the music on entry resumes it instead of starting it over.
#include "engine/AudioEngine.h"
#include "services/Helper.h"

namespace {

engine::AudioEngine& audio() {
  return Helper::context().audio();
}

std::string soundPath(const std::string& name) {
  return "ogg/" + name + ".ogg";
}

const char* const kEffects[] = {"attack", "broken", "button",  "camera",
                                "child",  "coin",   "develop", "levelup"};

}  // namespace

void Helper::playBGM() {
  playBGM("bgm", 1);
}

void Helper::playBGM(const std::string& name, int track) {
  if (checkMuteMe()) return;
  if (getCurrentBGM() == track) {
    // Already this track, perhaps paused: carry on where it was.
    resumeAllSound();
    return;
  }
  int previous = getCurrentSoundId();
  if (previous >= 0) audio().stop(previous);
  int id = audio().play2d(soundPath(name), true, 1.0f);
  // A failed play stores its negative id too: the track counts as started and
  // later calls only resume, so the music stays silent until stopBGM().
  saveCurrentSoundId(id);
  saveCurrentBGM(track);
}

void Helper::stopBGM() {
  int id = getCurrentSoundId();
  if (id >= 0) audio().stop(id);
  saveCurrentSoundId(-1);
  saveCurrentBGM(0);
}

void Helper::playSE(const std::string& name) {
  if (checkMuteSe()) return;
  audio().play2d(soundPath(name), false, 1.0f);
}

void Helper::playAttack() {
  playSE("attack");
}
void Helper::playBroken() {
  playSE("broken");
}
void Helper::playButton() {
  playSE("button");
}
void Helper::playCamera() {
  playSE("camera");
}
void Helper::playChild() {
  playSE("child");
}
void Helper::playCoin() {
  playSE("coin");
}
void Helper::playDevelop() {
  playSE("develop");
}
void Helper::playLevelup() {
  playSE("levelup");
}

void Helper::prepareAllSE() {
  for (const char* name : kEffects) audio().preload(soundPath(name));
}

void Helper::pauseAllSound() {
  audio().pauseAll();
}

void Helper::resumeAllSound() {
  if (checkMuteMe()) return;
  audio().resumeAll();
}
