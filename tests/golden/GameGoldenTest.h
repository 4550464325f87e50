#pragma once

#include <cstdint>
#include <memory>

#include "GoldenTest.h"
#include "app/AppDelegate.h"
#include "engine/ManualRuntime.h"
#include "engine/Scene.h"
#include "testing/RecordingHost.h"

// The game's own screens drawn headless: the real assets and font on a
// 640 x 1136 canvas (frame of the same size, so the top blank is 100), a
// fresh in-memory save, the clock set in UTC with seeded randomness,
// recorded sound, and the recording host reporting a 100-unit footer banner.
// The 61 sprite sheets are loaded as the title loads them. A test may stage
// the game on another canvas height (the frame follows).
class GameGoldenTest : public GoldenTest {
 protected:
  // 2023-11-14 00:00:00 UTC.
  static constexpr int64_t kMidnight = 1700000000 - 1700000000 % 86400;

  void SetUp() override;
  void TearDown() override;

  // Builds the engine for the game; false when no window can be made.
  bool stageGame(int height = 1136);
  // Runs a scene and lets any fade into it finish.
  void open(std::unique_ptr<engine::Scene> scene);
  // Frames of 1/60 s; the wall clock moves with them.
  void frames(int n);
  engine::Node* runningLayer() const;

  engine::ManualRuntime* runtime = nullptr;
  RecordingHost* host = nullptr;
  std::unique_ptr<AppDelegate> app;
};
