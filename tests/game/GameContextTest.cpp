// The game's context is a handle on the director's services: what is set on
// the director later is what every holder of the context sees, and the saved
// values and the sound it hands out work on those same services.
#include "GameTestBase.h"
#include "engine/KeyValueStore.h"
#include "engine/ManualRuntime.h"
#include "services/GameContext.h"
#include "services/Helper.h"
#include "services/SaveKeys.h"
#include "services/SavedGame.h"

namespace {

class GameContextTest : public GameTestBase {};

TEST_F(GameContextTest, AStoreOrClockSetLaterIsTheOneAContextMadeEarlierUses) {
  GameContext context = Helper::context();
  engine::Director* d = engine::Director::getInstance();
  d->setStore(engine::KeyValueStore::open(":memory:"));
  auto clock = std::make_unique<engine::ManualRuntime>(1800000000);
  d->setRuntime(std::move(clock));

  context.saved().saveCoin(1234);
  EXPECT_EQ(d->getStore().getIntegerForKey(saved::kCoin.name, 0), 1234);
  EXPECT_EQ(Helper::getSavedCoin(), 1234);
  EXPECT_EQ(context.runtime().now(), 1800000000);
}

// The saved values need only a store and a clock: no director, no Helper.
TEST_F(GameContextTest, SavedValuesWorkOnAnyStoreAndClockTheyAreGiven) {
  auto store = engine::KeyValueStore::open(":memory:");
  engine::ManualRuntime clock(1800000000);
  SavedGame saved(*store, clock);
  EXPECT_EQ(saved.addCoin(SavedGame::kMaxCoin), SavedGame::kMaxCoin);
  EXPECT_EQ(saved.addCoin(1), SavedGame::kMaxCoin);
  // A last visit a minute ahead of this clock is a clock set back: it reads as now.
  saved.saveLastTimeInfo(1800000060);
  EXPECT_EQ(saved.getLastTimeInfo(), 1800000000);
  // None of it reached the director's store.
  EXPECT_EQ(Helper::getSavedCoin(), 0);
}

TEST_F(GameContextTest, TheSoundPlaysOnTheContextsAudioAndHonoursItsMuteSetting) {
  GameContext context = Helper::context();
  context.sound().playButton();
  ASSERT_EQ(audio->calls().size(), 1u);
  context.saved().setMuteSe(true);
  context.sound().playButton();
  EXPECT_EQ(audio->calls().size(), 1u);
}

}  // namespace
