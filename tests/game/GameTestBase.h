#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/DefaultLayer.h"
#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "engine/ManualRuntime.h"
#include "engine/RecordingAudioEngine.h"
#include "services/LocalizedString.h"

// A fresh director with an in-memory save, a set clock and recording audio.
class GameTestBase : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test starts with no texts loaded, whatever ran before it.
    LocalizedStringResetForTests();
    engine::Director* d = engine::Director::getInstance();
    d->setStore(engine::KeyValueStore::open(":memory:"));
    auto rt = std::make_unique<engine::ManualRuntime>(1700000000, 7);
    runtime = rt.get();
    d->setRuntime(std::move(rt));
    auto a = std::make_unique<engine::RecordingAudioEngine>();
    audio = a.get();
    d->setAudioEngine(std::move(a));
  }
  void TearDown() override { engine::Director::resetInstance(); }

  engine::KeyValueStore& store() { return engine::Director::getInstance()->getStore(); }

  // The game's assets, and its 61 sprite sheets as the title loads them.
  static void useAssets() {
    engine::Director::getInstance()->getFileUtils().setSearchPaths(
        {std::string(BROODY_SOURCE_DIR) + "/assets"});
  }
  static void loadSpriteSheets() {
    DefaultLayer::loadSpriteSheets(engine::Director::getInstance()->getResources());
  }

  engine::ManualRuntime* runtime = nullptr;
  engine::RecordingAudioEngine* audio = nullptr;
};
