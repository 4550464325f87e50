#pragma once

#include "bridge/GameHost.h"
#include "engine/Geometry.h"
#include "engine/Letterbox.h"
#include "services/GameSound.h"
#include "services/GameTexts.h"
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
// its random numbers, the files and the texts read from them, the sound, the
// screen's metrics, what nodes are made with and the host. The app makes it from the
// director it runs and hands it to each screen when the screen is made, and
// each screen to the next and to the field's rules and parts; Helper's
// statics work in the running director's (Helper::context), so both roads
// lead to the same services.
//
// It is a handle: it holds the director it was made from and asks it each
// time, so a store or a clock set on the director later (a save opened after
// the first script lines, a test's own file) is the one every user sees.
// Made from a director alone it reads the process's texts and calls the host
// installed in the bridge, the ones Helper's and AppPlatform's statics use.
class GameContext {
 public:
  explicit GameContext(engine::Director& director)
      : GameContext(director, GameTexts::forProcess(), nullptr) {}
  // A context with its own texts, and its own host when one is given.
  GameContext(engine::Director& director, GameTexts& texts, HostChannel* host)
      : director_(&director), texts_(&texts), host_(host) {}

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
  // The texts of the device language, read from those files.
  GameTexts& texts() const { return *texts_; }
  // The text of a key; the key itself when it has none.
  const char* text(const char* key) const { return texts_->find(key, files()); }
  // Image sizes, sprite frames, text metrics: what every node is made with.
  engine::Resources& resources() const;
  // The canvas in canvas units and how it sits in the device's frame.
  engine::Size canvas() const;
  engine::Letterbox letterbox() const;
  // Links, sharing, reminders, ads: the host's calls.
  GameHost host() const { return host_ ? GameHost(*host_) : GameHost(); }
  // The bands and blanks of that canvas in that frame, by that host's banners.
  ScreenMetrics metrics() const { return ScreenMetrics(canvas(), letterbox(), host()); }

 private:
  engine::Director* director_;
  GameTexts* texts_;
  HostChannel* host_;
};
