// The headless demo starts no programs: a click on a house ad in the demo's
// game only logs the address, where the same click in a window's game starts
// the desktop's opener. Each run is a child process with a stand-in opener
// (an xdg-open that writes down its address) first on its PATH.
#include <SDL.h>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Broody.h"
#include "EngineSetup.h"
#include "GameApp.h"
#include "Options.h"
#include "desktop/DesktopAdOverlay.h"
#include "engine/Director.h"
#include "engine/sdl/HeadlessDrivers.h"

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::Not;

namespace {

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class DemoLinksTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ =
        fs::temp_directory_path() / ("broody-demo-links-" + std::to_string(getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "bin");
    fs::path opener = dir_ / "bin" / "xdg-open";
    { std::ofstream(opener) << "#!/bin/sh\necho \"$@\" >> '" << opened().string() << "'\n"; }
    fs::permissions(opener, fs::perms::owner_all);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path opened() const { return dir_ / "opened"; }

  // In a child process: the game `args` asks for, on a save past the
  // tutorial and the privacy notice, started on the headless drivers; once
  // the footer's house ad shows, a click inside it. The child's exit status
  // (3: the ad never showed); `err` what it logged.
  int clickTheFooterAd(const std::vector<std::string>& args, std::string& err) {
    const std::string save = (dir_ / "save.db").string();
    auto prepared = Broody::script("save " + save +
                                   "\nsave set tutorial int 1500\nsave set pass_gdpr_notice bool "
                                   "true\n");
    if (prepared.status != 0) return -1;
    const std::string errPath = (dir_ / "err").string();
    pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
      const char* path = std::getenv("PATH");
      setenv("PATH", ((dir_ / "bin").string() + ":" + (path ? path : "")).c_str(), 1);
      setenv("HOME", dir_.string().c_str(), 1);
      int fd = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(fd, STDERR_FILENO);
      engine::sdl::HeadlessDrivers::use();
      Options options;
      std::string error;
      std::vector<std::string> line = args;
      line.insert(line.end(), {"--save", save});
      if (!Options::parse(line, options, error)) _exit(4);
      int status = 3;
      {
        EngineSetup setup(GameApp::forMode(options), options);
        if (!setup.start(640, 1136, true, error)) _exit(5);
        engine::Director* director = engine::Director::getInstance();
        for (int i = 0; i < 1200 && status == 3; ++i) {
          director->tick(1.0f / 60);
          auto* overlay = dynamic_cast<DesktopAdOverlay*>(director->getNotificationNode());
          engine::Node* ad = overlay ? overlay->footer() : nullptr;
          // During a scene's fade no input goes anywhere.
          if (!ad || !ad->isShown() || director->isInTransition()) continue;
          engine::Size s = ad->getContentSize();
          engine::Vec2 at = ad->convertToWorldSpace({s.width / 2, s.height * 3 / 4});
          director->queueTouchBegan(0, at);
          director->queueTouchEnded(0, at);
          status = 0;
        }
        for (int i = 0; i < 10; ++i) director->tick(1.0f / 60);
      }
      SDL_Quit();
      _exit(status);
    }
    int raw = 0;
    waitpid(pid, &raw, 0);
    err = slurp(errPath);
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }

  // The stand-in opener runs apart from the game: what it wrote within a
  // few seconds.
  std::string openedWithin(std::chrono::seconds wait) const {
    auto deadline = std::chrono::steady_clock::now() + wait;
    while (!fs::exists(opened()) && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return slurp(opened());
  }

  fs::path dir_;
};

TEST_F(DemoLinksTest, AClickOnAHouseAdInTheWindowsGameStartsTheOpener) {
  std::string err;
  ASSERT_EQ(clickTheFooterAd({}, err), 0) << err;
  EXPECT_THAT(openedWithin(std::chrono::seconds(10)), HasSubstr("https://")) << err;
}

TEST_F(DemoLinksTest, TheSameClickInTheHeadlessDemoOnlyLogsTheAddress) {
  std::string err;
  ASSERT_EQ(clickTheFooterAd({"--headless"}, err), 0) << err;
  EXPECT_THAT(err, HasSubstr("links: the demo starts no programs (https://")) << err;
  EXPECT_EQ(openedWithin(std::chrono::seconds(1)), "") << err;
}

}  // namespace
