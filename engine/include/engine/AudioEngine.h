#pragma once

#include <string>

namespace engine {

// Sound playback. Ids are positive; a failed play gives a negative id.
class AudioEngine {
 public:
  virtual ~AudioEngine() = default;
  virtual int play2d(const std::string& path, bool loop, float volume) = 0;
  virtual void stop(int id) = 0;
  virtual void pauseAll() = 0;
  virtual void resumeAll() = 0;
  virtual void preload(const std::string& path) = 0;
  // Stops everything and releases the device.
  virtual void end() = 0;
};

}  // namespace engine
