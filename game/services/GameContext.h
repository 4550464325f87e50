#pragma once

#include "engine/Geometry.h"
#include "engine/Letterbox.h"
#include "services/GameSound.h"
#include "services/SavedGame.h"
#include "services/ScreenMetrics.h"

namespace engine {
class AudioEngine;
class Director;
class FileUtils;
class KeyValueStore;
class Resources;
class Runtime;
}  // namespace engine

// The game's one road to the state it runs on: the save store, the clock and
// its random numbers, the files its texts are read from, the sound, the
// screen's metrics and what nodes are made with. The app makes it from the
// director it runs and hands it to each screen when the screen is made, and
// each screen to the next and to the field's rules and parts; Helper's
// statics work in the running director's (Helper::context), so both roads
// lead to the same services.
//
// It is a handle: it holds the director it was made from and asks it each
// time, so a store or a clock set on the director later (a save opened after
// the first script lines, a test's own file) is the one every user sees.
class GameContext {
 public:
  explicit GameContext(engine::Director& director) : director_(&director) {}

  engine::Director& director() const { return *director_; }
  engine::KeyValueStore& store() const;
  // The saved values, in that store and against that clock.
  SavedGame saved() const { return SavedGame(store(), runtime()); }
  // The wall clock, local time and the random numbers.
  engine::Runtime& runtime() const;
  engine::AudioEngine& audio() const;
  // The music and effects, on that audio and by those saved values.
  GameSound sound() const { return GameSound(audio(), saved()); }
  // Asset lookup and reading files (the strings files, the sister apps).
  engine::FileUtils& files() const;
  // Image sizes, sprite frames, text metrics: what every node is made with.
  engine::Resources& resources() const;
  // The canvas in canvas units and how it sits in the device's frame.
  engine::Size canvas() const;
  engine::Letterbox letterbox() const;
  // The bands and blanks of that canvas in that frame.
  ScreenMetrics metrics() const { return ScreenMetrics(canvas(), letterbox()); }

 private:
  engine::Director* director_;
};
