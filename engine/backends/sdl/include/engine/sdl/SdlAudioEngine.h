#pragma once

#include <future>
#include <map>
#include <string>
#include <vector>

#include "engine/AudioEngine.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {
class FileUtils;
}

namespace engine::sdl {

// Sound through SDL_mixer (Ogg Vorbis), one mixer channel per playing sound.
// Files are found through the asset search roots. A looping sound (the
// music) streams from its file while the mixer's one stream is free, so its
// minutes of samples never sit in memory; a loop started while another one
// streams, and every effect, are decoded whole once and kept. preload()
// decodes in the background: the game goes on, and the first play of that
// sound waits for it only if it is not done yet. A machine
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
  // A sound decoded, or why not, as the decoding thread left it.
  struct Decoded {
    Mix_Chunk* chunk = nullptr;
    std::string error;
  };
  struct Sound {
    std::future<Decoded> decoding;
    Mix_Chunk* chunk = nullptr;
    bool done = false;
  };
  static Decoded decode(const std::string& resolved);
  // The decoded sound, waiting for its decoding if need be; null (logged
  // once) when it cannot be decoded.
  Mix_Chunk* chunk(const std::string& resolved);
  // Starts the file streaming in a loop under this id; false when it cannot.
  bool stream(const std::string& resolved, float volume, int id);
  void stopStream();

  const FileUtils& files_;
  bool subsystem_ = false;
  bool open_ = false;
  // Decoded sounds by file, some perhaps still decoding.
  std::map<std::string, Sound> sounds_;
  Mix_Music* music_ = nullptr;
  // The id of the sound streaming; 0 while the stream is free.
  int musicId_ = 0;
  // The id last started on each channel; a channel is reused once its sound ends.
  std::vector<int> channelIds_;
  std::vector<bool> channelLoops_;
  int nextId_ = 1;
};

}  // namespace engine::sdl
