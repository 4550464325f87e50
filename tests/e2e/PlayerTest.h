#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "BroodySession.h"
#include "Player.h"

// A test that plays one live session of the game. The local time zone is
// UTC, so that a script's clock line names a known second; the session must
// end cleanly. When a test fails (or BROODY_KEEP_SCRIPTS is set), its script
// is kept for replaying with `broody --script FILE`.
class PlayerTest : public ::testing::Test {
 protected:
  // 2024-05-01T09:00:00 in UTC, the morning most sessions start in.
  static constexpr int kMorning = 1714554000;
  static constexpr const char* kMorningClock = "clock 2024-05-01T09:00:00";

  PlayerTest() : session_({"TZ=UTC"}), player(session_) {}

  void TearDown() override {
    int status = session_.finish();
    EXPECT_EQ(status, 0) << session_.err();
    if (!HasFailure() && !std::getenv("BROODY_KEEP_SCRIPTS")) return;
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    std::filesystem::path kept =
        std::filesystem::temp_directory_path() /
        (std::string("broody-") + info->test_suite_name() + "-" + info->name() + ".script");
    std::ofstream(kept) << session_.transcript();
    std::cerr << "the session's script: " << kept.string() << " (run it with TZ=UTC)\n";
  }

 protected:
  BroodySession session_;
  Player player;
};
