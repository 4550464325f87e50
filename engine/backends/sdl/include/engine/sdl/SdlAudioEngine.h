#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/AudioEngine.h"

struct Mix_Chunk;

namespace engine {
class FileUtils;
}

namespace engine::sdl {

// Sound through SDL_mixer (Ogg Vorbis), one mixer channel per playing sound.
// Files are found through the asset search roots and decoded once. A machine
// without a sound device runs silent: it says so in one log line and goes on
// handing out ids, so the game behaves the same with or without sound. A file
// that does not exist gives a negative id either way.
class SdlAudioEngine : public AudioEngine {
 public:
  static constexpr int kChannels = 32;

  explicit SdlAudioEngine(const FileUtils& files);
  ~SdlAudioEngine() override;
  SdlAudioEngine(const SdlAudioEngine&) = delete;
  SdlAudioEngine& operator=(const SdlAudioEngine&) = delete;

  int play2d(const std::string& path, bool loop, float volume) override;
  void stop(int id) override;
  void pauseAll() override;
  void resumeAll() override;
  void preload(const std::string& path) override;
  void end() override;

  // True when sounds are only counted, not played.
  bool isSilent() const { return !open_; }
  // Whether the sound with this id is still playing (silent: never).
  bool isPlaying(int id) const;

 private:
  Mix_Chunk* chunk(const std::string& resolved);

  const FileUtils& files_;
  bool subsystem_ = false;
  bool open_ = false;
  std::map<std::string, Mix_Chunk*> chunks_;
  // The id last started on each channel; a channel is reused once its sound ends.
  std::vector<int> channelIds_;
  std::vector<bool> channelLoops_;
  int nextId_ = 1;
};

}  // namespace engine::sdl
