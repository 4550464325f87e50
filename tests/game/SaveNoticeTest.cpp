/*
 * Runs the save notice against real save files that are locked, broken or impossible to open, and
 * checks both the text shown and what ends up on disk. The store and the notice are handed to the
 * Director, and seconds() ticks it so that retries and display times pass without waiting. A
 * second SQLite connection plays the other process that holds the save.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "GameTestBase.h"
#include "app/SaveNotice.h"
#include "host/LogCapture.h"
#include "host/TempFolder.h"
#include "services/Helper.h"
#include "services/LocalizedString.h"

namespace {

class SaveNoticeTest : public GameTestBase {
 protected:
  void SetUp() override {
    GameTestBase::SetUp();
    useAssets();
  }
  // The save on a file, with the notice over the scenes.
  void openSave() {
    engine::Director* d = engine::Director::getInstance();
    auto store = engine::KeyValueStore::openOrKeepInMemory(save());
    ASSERT_TRUE(store);
    d->setStore(std::move(store));
    auto made = SaveNotice::create(Helper::context());
    // The plain pointer is taken before the move, because made is empty afterwards and the
    // Director owns the notice.
    notice = made.get();
    d->setNotificationNode(std::move(made));
  }
  std::string save() const { return (folder.path() / "save.db").string(); }
  // Sixty ticks make one second and any fraction of a tick is cut off, so 0.1 runs six frames.
  void seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 60); ++i)
      engine::Director::getInstance()->tick(1.0f / 60);
  }
  // Another process writing to the save holds it until release().
  void hold() {
    ASSERT_EQ(sqlite3_open(save().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, where a plain BEGIN would wait for the
    // first write. Other connections then cannot write, though nothing has changed in the file.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  void release() {
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    other = nullptr;
  }
  void TearDown() override {
    // Frees the lock when a test ends while still holding the save, before the base fixture and
    // the temporary folder are taken down.
    if (other) release();
    GameTestBase::TearDown();
  }

  TempFolder folder;
  LogCapture log;
  SaveNotice* notice = nullptr;
  sqlite3* other = nullptr;
};

TEST_F(SaveNoticeTest, ProgressThatCannotBeSavedIsToldOnceAndSavedWhenItCanBe) {
  ASSERT_NO_FATAL_FAILURE(openSave());
  const std::string cannot = LocalizedString("save_cannot_write", "");
  // Makes sure a real text was found and not just its key, or the comparisons below would prove
  // little.
  ASSERT_NE(cannot, "save_cannot_write");
  seconds(2);
  EXPECT_EQ(notice->shownText(), "");

  ASSERT_NO_FATAL_FAILURE(hold());
  Helper::addCoin(10);
  // The coins count in the running game even though the file is locked.
  EXPECT_EQ(Helper::getSavedCoin(), 10);
  seconds(SaveNotice::kRetrySeconds);
  EXPECT_EQ(notice->shownText(), cannot);
  seconds(SaveNotice::kShownSeconds);
  EXPECT_EQ(notice->shownText(), "");
  // Still held: the notice does not come back every second.
  Helper::addCoin(5);
  seconds(5);
  EXPECT_EQ(notice->shownText(), "");

  // The next try after the save is free writes everything, with no input.
  release();
  seconds(SaveNotice::kRetrySeconds);
  EXPECT_FALSE(engine::Director::getInstance()->getStore().cannotSave());
  // Opens the file anew, so the 15 coins, 10 and then 5, are read from disk and not from the
  // game's own store.
  EXPECT_EQ(engine::KeyValueStore::open(save())->getIntegerForKey("coin", 0), 15);

  // Failing again after it worked is told again.
  ASSERT_NO_FATAL_FAILURE(hold());
  Helper::addCoin(1);
  seconds(SaveNotice::kRetrySeconds);
  EXPECT_EQ(notice->shownText(), cannot);
}

TEST_F(SaveNoticeTest, ASaveSetAsideAsBrokenIsToldOnceAtTheStart) {
  // A run of x has no SQLite header, so the file exists but is not a database. It has to be
  // written before openSave.
  std::ofstream(save(), std::ios::binary) << std::string(3000, 'x');
  ASSERT_NO_FATAL_FAILURE(openSave());
  seconds(0.1f);
  const std::string setAside = LocalizedString("save_set_aside", "");
  ASSERT_NE(setAside, "save_set_aside");
  EXPECT_EQ(notice->shownText(), setAside);
  seconds(SaveNotice::kShownSeconds);
  EXPECT_EQ(notice->shownText(), "");
  seconds(10);
  EXPECT_EQ(notice->shownText(), "");
}

// A save that cannot be opened at all does not stop the game: the player is
// told why, plays on with the progress in memory, and once the way is clear
// everything played meanwhile goes into the file.
TEST_F(SaveNoticeTest, ASaveThatCannotBeOpenedIsToldWhyAndWrittenOnceItCanBe) {
  // Each case has a way to block the path, a way to clear it and the key of the text that names
  // the reason.
  const struct {
    const char* name;
    std::function<void(const std::filesystem::path&)> block, unblock;
    const char* why;
  } cases[] = {
      {"a folder where the save goes",
       [](const std::filesystem::path& p) { std::filesystem::create_directories(p / "inside"); },
       [](const std::filesystem::path& p) { std::filesystem::remove_all(p); },
       "save_open_not_file"},
      {"a file where its folder goes",
       [](const std::filesystem::path& p) { std::ofstream(p.parent_path()) << "x"; },
       [](const std::filesystem::path& p) { std::filesystem::remove(p.parent_path()); },
       "save_open_no_folder"},
  };
  for (const auto& c : cases) {
    std::filesystem::path path = folder.path() / "data" / "save.db";
    std::filesystem::remove_all(folder.path() / "data");
    // The second case must not have this folder yet, because it puts a plain file under the same
    // name.
    if (std::string(c.why) == "save_open_not_file")
      std::filesystem::create_directories(path.parent_path());
    c.block(path);
    engine::Director* d = engine::Director::getInstance();
    auto store = engine::KeyValueStore::openOrKeepInMemory(path.string());
    ASSERT_TRUE(store) << c.name;
    d->setStore(std::move(store));
    auto made = SaveNotice::create(Helper::context());
    notice = made.get();
    d->setNotificationNode(std::move(made));
    seconds(0.1f);
    EXPECT_EQ(notice->shownText(), LocalizedString(c.why, "")) << c.name;
    // Each case starts with a new store that holds no coins, so 40 is expected both times and not
    // 80.
    Helper::addCoin(40);
    seconds(3);
    EXPECT_EQ(Helper::getSavedCoin(), 40) << c.name;
    EXPECT_TRUE(d->getStore().cannotSave()) << c.name;

    c.unblock(path);
    // Clearing the second case removes the file but makes no folder, so the save has to create it
    // before it can write.
    seconds(SaveNotice::kRetrySeconds * 2);
    EXPECT_FALSE(d->getStore().cannotSave()) << c.name;
    EXPECT_EQ(engine::KeyValueStore::open(path.string())->getIntegerForKey("coin", 0), 40)
        << c.name;
    // Takes down the notice and swaps in a memory store, so the Director no longer uses the file
    // when the next pass deletes its folder.
    d->setNotificationNode(nullptr);
    d->setStore(engine::KeyValueStore::open(":memory:"));
  }
}

}  // namespace
