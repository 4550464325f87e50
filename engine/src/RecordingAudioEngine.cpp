/*
 * Records audio requests in calls_, in the order they arrive, and plays nothing; takeCalls hands
 * the list over.
 */
#include "engine/RecordingAudioEngine.h"

namespace engine {

int RecordingAudioEngine::play2d(const std::string& path, bool loop, float volume) {
  // The id is stored with the call, so a later stop can be matched to its play.
  int id = nextId_++;
  calls_.push_back({"play", path, loop, volume, id});
  return id;
}

void RecordingAudioEngine::stop(int id) {
  calls_.push_back({"stop", "", false, 0, id});
}

void RecordingAudioEngine::pauseAll() {
  calls_.push_back({"pause_all", "", false, 0, 0});
}

void RecordingAudioEngine::resumeAll() {
  calls_.push_back({"resume_all", "", false, 0, 0});
}

void RecordingAudioEngine::preload(const std::string& path) {
  calls_.push_back({"preload", path, false, 0, 0});
}

void RecordingAudioEngine::end() {
  calls_.push_back({"end", "", false, 0, 0});
}

std::vector<RecordingAudioEngine::Call> RecordingAudioEngine::takeCalls() {
  std::vector<Call> out;
  // The swap leaves calls_ empty, so no record is returned twice.
  out.swap(calls_);
  return out;
}

}  // namespace engine
