// A crash between two commits of the field's saves neither loses a credit nor
// counts it twice: a player's session from a walking visitor to its coin (or
// through an egg to its child) is killed after every single commit,
// relaunched and played to the end.
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "GameTestBase.h"
#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "scenes/field/FieldSimulation.h"
#include "services/Helper.h"
#include "services/TutorialStep.h"

namespace {

namespace fs = std::filesystem;

constexpr int kStartCoins = 1000;
// Monster 1 is of rank 1: a coin of 10 at size 1.
constexpr int kChara = 1;
constexpr int kCoin = 10;

// The player taps whatever waits for a tap until the field is empty.
void playToTheEnd(FieldSimulation& field) {
  for (int frame = 0; frame < 2000; ++frame) {
    std::optional<engine::Vec2> tap;
    bool anyone = false;
    for (int i = 0; i < FieldSimulation::kSlotCount; ++i) {
      const FieldSlot& s = field.slot(i);
      if (!s.shown) continue;
      anyone = true;
      if (!tap && FieldSimulation::takesTap(s.state)) tap = engine::Vec2(s.x, s.y + 10);
    }
    if (!anyone) return;
    field.pass(tap);
  }
}

class FieldCreditTest : public GameTestBase {
 protected:
  void SetUp() override {
    GameTestBase::SetUp();
    std::string pattern = (fs::temp_directory_path() / "fieldcredit-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    path_ = (dir_ / "save.db").string();
  }
  void TearDown() override {
    useMemory();
    fs::remove_all(dir_);
    GameTestBase::TearDown();
  }

  void useFile() { engine::Director::getInstance()->setStore(engine::KeyValueStore::open(path_)); }
  // Closes the file: no connection to it crosses a fork.
  void useMemory() {
    engine::Director::getInstance()->setStore(engine::KeyValueStore::open(":memory:"));
  }
  // A walking visitor in slot 0 at a lesson where nobody else is called.
  void freshSave(int step) {
    fs::remove_all(dir_);
    fs::create_directory(dir_);
    useFile();
    Helper::saveTutorial(step);
    Helper::saveFood(1);
    Helper::saveFoodLevel(1, 1);
    Helper::saveCoin(kStartCoins);
    Helper::saveTypeInfo(0, kChara);
    Helper::saveStatusInfo(0, static_cast<int>(SlotState::kWalking));
    Helper::saveBigInfo(0, 1);
    useMemory();
  }
  void play() {
    FieldSimulation field(Helper::context(), 0.0f);
    field.restore();
    playToTheEnd(field);
  }

  fs::path dir_;
  std::string path_;
};

struct Session {
  const char* name;
  int step;
  int coins;
  int children;
  int stepAfter;
};

TEST_F(FieldCreditTest, AKillAfterAnyCommitOfATapSessionCreditsItExactlyOnce) {
  const Session sessions[] = {
      // While the field is being emptied every puff leaves a coin.
      {"tap to coin", tutorial::kCollect, kCoin, 0, tutorial::kCollect},
      // The egg lesson's puff leaves an egg and moves the lesson on.
      {"tap to child", tutorial::kFirstEgg, 0, 1, tutorial::kCollect},
  };
  for (const Session& session : sessions)
    for (int killAt = 1;; ++killAt) {
      SCOPED_TRACE(std::string(session.name) + ", killed after commit " + std::to_string(killAt));
      ASSERT_LT(killAt, 50) << "the session never ends";
      freshSave(session.step);
      int commits = 0;
      pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        useFile();
        store().setCommitObserver([&commits, killAt] {
          if (++commits == killAt) raise(SIGKILL);
        });
        play();
        _exit(0);
      }
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      if (WIFEXITED(status)) {
        // Fewer commits than killAt: the whole session ran without a kill.
        ASSERT_EQ(WEXITSTATUS(status), 0);
        EXPECT_GT(killAt, 3);
        break;
      }
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

      useFile();
      play();
      EXPECT_EQ(Helper::getSavedCoin(), kStartCoins + session.coins);
      EXPECT_EQ(Helper::getHave(kChara), session.children);
      EXPECT_EQ(Helper::getTutorial(), session.stepAfter);
      EXPECT_EQ(Helper::getKill(kChara), 1);
      EXPECT_EQ(Helper::getStatusInfo(0), static_cast<int>(SlotState::kEmpty));
      useMemory();
    }
}

}  // namespace
