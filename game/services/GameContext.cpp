/*
 * Answers each call by asking the director, held by pointer, which must therefore outlive the
 * context and its copies.
 */
#include "services/GameContext.h"

#include "engine/Director.h"

engine::KeyValueStore& GameContext::store() const {
  return director_->getStore();
}

engine::Runtime& GameContext::runtime() const {
  return director_->getRuntime();
}

engine::AudioEngine& GameContext::audio() const {
  return director_->getAudioEngine();
}

engine::FileUtils& GameContext::files() const {
  return director_->getFileUtils();
}

engine::Resources& GameContext::resources() const {
  return director_->getResources();
}

// Returned by value: a size the caller keeps does not follow a later change of canvas.
engine::Size GameContext::canvas() const {
  return director_->getVisibleSize();
}

engine::Letterbox GameContext::letterbox() const {
  return director_->getLetterbox();
}
