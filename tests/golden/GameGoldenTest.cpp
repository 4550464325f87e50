/*
 * Stages the game for a test and drives it frame by frame. SetUp() fixes time zone, language and
 * platform, then stageGame() builds engine, clock, host and app. open() and frames() rely on that,
 * since they use the Director and the clock it installs.
 */
#include "GameGoldenTest.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "app/DefaultLayer.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "engine/RecordingAudioEngine.h"
#include "services/LocalizedString.h"

using engine::Director;

void GameGoldenTest::SetUp() {
  setenv("TZ", "UTC", 1);
  tzset();
  // Texts load again in English, whatever an earlier test used.
  engine::Application::setDeviceLanguage("en");
  engine::Application::setTargetPlatform(engine::Platform::Android);
  LocalizedStringResetForTests();
}

void GameGoldenTest::TearDown() {
  // The app goes before the base class resets the Director. The runtime and host pointers are not
  // cleared, so leave them alone until the next stageGame().
  app.reset();
  GoldenTest::TearDown();
}

bool GameGoldenTest::stageGame(int height) {
  if (!openCanvas(640, height)) return false;
  Director* d = Director::getInstance();
  d->getFileUtils().setSearchPaths({std::string(BROODY_SOURCE_DIR) + "/assets"});
  d->setStore(engine::KeyValueStore::open(":memory:"));
  // The raw pointer is taken before the move, which empties the unique_ptr; the host below follows
  // the same pattern.
  auto clock = std::make_unique<engine::ManualRuntime>(kMidnight + 12 * 3600, 7);
  runtime = clock.get();
  d->setRuntime(std::move(clock));
  d->setAudioEngine(std::make_unique<engine::RecordingAudioEngine>());
  auto recording = std::make_unique<RecordingHost>();
  host = recording.get();
  host->answer("getFooterAdHeight", "100");
  app = std::make_unique<AppDelegate>(std::move(recording));

  DefaultLayer::loadSpriteSheets(engine::Director::getInstance()->getResources());
  return true;
}

void GameGoldenTest::open(std::unique_ptr<engine::Scene> scene) {
  ASSERT_NE(scene, nullptr);
  Director::getInstance()->runWithScene(std::move(scene));
  frames(1);
  while (Director::getInstance()->isInTransition()) frames(1);
}

void GameGoldenTest::frames(int n) {
  for (int i = 0; i < n; ++i) {
    // The clock moves before the tick, so code run by the tick already reads the new time.
    runtime->advance(1.0 / 60);
    Director::getInstance()->tick(1.0f / 60);
  }
}

engine::Node* GameGoldenTest::runningLayer() const {
  engine::Scene* scene = Director::getInstance()->getRunningScene();
  return scene && scene->getChildrenCount() ? scene->getChildren().front().get() : nullptr;
}
