/*
 * Checks that work posted to the director's queue, from any of several threads, runs on the thread
 * that calls tick, once and in the order its thread posted it. A tick runs the queued work first
 * and then the input. Work posted during that run waits for the next tick, and a stopped director
 * leaves the queue alone.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/Director.h"
#include "engine/KeyboardListener.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

class MainThreadQueueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    director = Director::getInstance();
    // Gives tick a running scene, which the input test also needs for its key listener.
    director->runWithScene(Scene::create(engine::Director::getInstance()->getResources()));
  }
  void TearDown() override { Director::resetInstance(); }

  Director* director = nullptr;
};

TEST_F(MainThreadQueueTest, WorkFromSeveralThreadsRunsOnceEachInEachThreadsOrderOnTheGameThread) {
  constexpr int kThreads = 4, kEach = 200;
  const std::thread::id game = std::this_thread::get_id();
  // Touched by the posted work alone, which runs on the game's thread.
  std::vector<std::pair<int, int>> ran;
  bool elsewhere = false;
  std::atomic<int> finished{0};
  std::vector<std::thread> hosts;
  for (int t = 0; t < kThreads; ++t) {
    hosts.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) {
        director->getMainThreadQueue().post([&, t, i] {
          ran.emplace_back(t, i);
          if (std::this_thread::get_id() != game) elsewhere = true;
        });
      }
      // Counted after the thread's last post, so once it reaches 4 all 800 pieces of work are in
      // the queue.
      ++finished;
    });
  }
  // Frames go on while the host's threads post.
  while (finished.load() < kThreads) director->tick(1.0f / 60);
  for (std::thread& h : hosts) h.join();
  // Work may have been posted after the last tick in the loop drained the queue; this frame runs
  // it.
  director->tick(1.0f / 60);

  EXPECT_FALSE(elsewhere);
  ASSERT_EQ(ran.size(), static_cast<size_t>(kThreads * kEach));
  // Holds the number expected next from each thread. Threads may interleave freely, but a
  // repeated, lost or swapped item breaks its own thread's count.
  std::vector<int> next(kThreads, 0);
  for (auto [t, i] : ran) EXPECT_EQ(i, next[t]++) << "thread " << t;
}

TEST_F(MainThreadQueueTest, WorkRunsAtTheStartOfTheNextFrameBeforeItsInput) {
  std::vector<std::string> log;
  auto keys = KeyboardListener::create();
  keys->onKeyPressed = [&](KeyCode) { log.push_back("key"); };
  director->getRunningScene()->addEventListener(std::move(keys));
  MainThreadQueue& queue = director->getMainThreadQueue();

  queue.post([&] {
    log.push_back("posted");
    // Posted while the queue drains: the frame after.
    queue.post([&] { log.push_back("posted by the work"); });
  });
  director->queueKey(KeyCode::Back, true);
  EXPECT_TRUE(log.empty());
  director->tick(1.0f / 60);
  EXPECT_EQ(log, (std::vector<std::string>{"posted", "key"}));
  director->tick(1.0f / 60);
  EXPECT_EQ(log, (std::vector<std::string>{"posted", "key", "posted by the work"}));

  // A stopped director runs no frame, and the work waits for one.
  director->stopAnimation();
  queue.post([&] { log.push_back("while stopped"); });
  director->tick(1.0f / 60);
  // Still the three entries from before: the tick ran nothing.
  EXPECT_EQ(log.size(), 3u);
  director->startAnimation();
  director->tick(1.0f / 60);
  EXPECT_EQ(log.back(), "while stopped");
}

}  // namespace
