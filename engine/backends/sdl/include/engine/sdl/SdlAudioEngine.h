#pragma once

#include <condition_variable>
#include <deque>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/AudioEngine.h"
#include "engine/sdl/OutputLimiter.h"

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
// queues the sound for one decoding thread, which takes the queue in order
// while the game goes on: the first play of a sound waits for it only while
// that thread is decoding it, and decodes it at once if the thread has not
// come to it yet. One thread, not one a sound: they would only take turns
// at the mixer's decoders, and each thread that decodes keeps memory of its
// own for the rest of the run. A machine
// without a sound device runs silent: it says so in one log line and goes on
// handing out ids, so the game behaves the same with or without sound. A file
// that does not exist gives a negative id either way.
//
// The mix never clips: the mixer sums in floating point, at most
// kVoicesPerSound copies of one effect sound at once (a fifth start cuts the
// oldest off, so a quick run of taps stays crisp without piling up), and an
// OutputLimiter brings whatever still goes past full scale under it before
// it reaches the device.
class SdlAudioEngine : public AudioEngine {
 public:
  static constexpr int kChannels = 32;
  static constexpr int kVoicesPerSound = 4;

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
  // A preloaded sound waiting for the decoding thread.
  struct Job {
    std::string resolved;
    std::promise<Decoded> done;
  };
  static Decoded decode(const std::string& resolved);
  // The decoding thread's loop: the queue in order until stopDecoding.
  void work();
  // Takes the sound off the queue if the thread has not started on it; true
  // if it did.
  bool unqueue(const std::string& resolved);
  // Stops the thread once the sound under way is decoded; the sounds still
  // queued are given no sound.
  void stopDecoding();
  // The decoded sound, waiting for its decoding if need be; null (logged
  // once) when it cannot be decoded.
  Mix_Chunk* chunk(const std::string& resolved);
  // A free channel for another voice of this sound: the channel of its oldest
  // voice when it already plays kVoicesPerSound times, else any free one, else
  // the oldest effect's. -1 when every channel holds a loop.
  int channelFor(const Mix_Chunk* c) const;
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
  // The sound last started on each channel.
  std::vector<const Mix_Chunk*> channelChunks_;
  std::mutex queueMutex_;
  std::condition_variable wake_;
  std::deque<Job> queue_;
  bool stopping_ = false;
  std::thread decoder_;
  // Runs on the mixer's thread, on every buffer it has mixed.
  std::unique_ptr<OutputLimiter> limiter_;
  int nextId_ = 1;
};

}  // namespace engine::sdl
