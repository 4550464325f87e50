#pragma once

#include <string>
#include <vector>

#include "engine/AudioEngine.h"

namespace engine {

// Plays nothing and remembers every call, for tests and the script driver.
class RecordingAudioEngine : public AudioEngine {
 public:
  struct Call {
    std::string op;  // play, stop, pause_all, resume_all, preload, end
    std::string path;
    bool loop = false;
    float volume = 0;
    int id = 0;
  };

  int play2d(const std::string& path, bool loop, float volume) override;
  void stop(int id) override;
  void pauseAll() override;
  void resumeAll() override;
  void preload(const std::string& path) override;
  void end() override;

  const std::vector<Call>& calls() const { return calls_; }
  std::vector<Call> takeCalls();

 private:
  std::vector<Call> calls_;
  int nextId_ = 1;
};

}  // namespace engine
