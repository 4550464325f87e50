#pragma once

#include <string>

#include "services/SavedGame.h"

namespace engine {
class AudioEngine;
}  // namespace engine

// The game's sound: one looping music track and eight effects on an audio
// engine, honouring the two mute settings of the saved values, where the
// playing track and its audio id are kept too. The game's context hands out
// the one over its audio and saves (GameContext::sound), and Helper's statics
// of the same names ask that one.
class GameSound {
 public:
  GameSound(engine::AudioEngine& audio, SavedGame saved) : audio_(audio), saved_(saved) {}

  // The field's music; a track already playing (perhaps paused) carries on.
  void playBGM();
  void playBGM(const std::string& name, int track);
  void stopBGM();
  void playSE(const std::string& name);
  void playAttack();
  void playBroken();
  void playButton();
  void playCamera();
  void playChild();
  void playCoin();
  void playDevelop();
  void playLevelup();
  void prepareAllSE();
  void pauseAllSound();
  void resumeAllSound();

 private:
  engine::AudioEngine& audio_;
  SavedGame saved_;
};
