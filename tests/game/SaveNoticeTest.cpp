/*
 * Drives the save notice against a SQLite file on disk and checks when its message appears and
 * goes. openSave() hands a store and a notice to the Director, hold() and release() take and drop
 * a lock through a second connection, and seconds() ticks the Director so that retries and display
 * time run on game frames. A test has to call openSave() before it uses notice, which is null
 * until then.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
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
    auto store = engine::KeyValueStore::open(save());
    ASSERT_TRUE(store);
    d->setStore(std::move(store));
    auto made = SaveNotice::create();
    // The plain pointer is taken before the move, because made gives the node away to the Director
    // on the next line.
    notice = made.get();
    d->setNotificationNode(std::move(made));
  }
  std::string save() const { return (folder.path() / "save.db").string(); }
  void seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 60); ++i)
      engine::Director::getInstance()->tick(1.0f / 60);
  }
  // Another process writing to the save holds it until release().
  void hold() {
    ASSERT_EQ(sqlite3_open(save().c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock at once; a plain BEGIN would wait for the first statement and
    // block nobody yet.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  void release() {
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    other = nullptr;
  }
  void TearDown() override {
    // The first test ends with the lock still held, so the connection is closed here before the
    // folder member goes.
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
  // A missing text comes back as its key, and the checks below would then accept a notice that
  // shows the bare key.
  ASSERT_NE(cannot, "save_cannot_write");
  seconds(2);
  EXPECT_EQ(notice->shownText(), "");

  ASSERT_NO_FATAL_FAILURE(hold());
  Helper::addCoin(10);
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
  // A second store on the same file reads what reached the disk, not what the first one remembers:
  // 10 + 5 = 15.
  EXPECT_EQ(engine::KeyValueStore::open(save())->getIntegerForKey("coin", 0), 15);

  // Failing again after it worked is told again.
  ASSERT_NO_FATAL_FAILURE(hold());
  Helper::addCoin(1);
  seconds(SaveNotice::kRetrySeconds);
  EXPECT_EQ(notice->shownText(), cannot);
}

TEST_F(SaveNoticeTest, ASaveSetAsideAsBrokenIsToldOnceAtTheStart) {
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

}  // namespace
