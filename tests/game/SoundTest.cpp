/*
 * Checks which audio calls the sound functions of Helper make and what they save about the running
 * track. calls() turns the recorded calls into short words and empties the record, so each
 * comparison covers only what happened since the one before, in exact order.
 */
#include <string>
#include <vector>

#include "GameTestBase.h"
#include "services/Helper.h"

namespace {

class SoundTest : public GameTestBase {
 protected:
  // The audio calls since the last look, as "op path" words.
  std::vector<std::string> calls() {
    // A looped track reads "play ogg/bgm.ogg loop"; a call without a path is its bare name, such
    // as "stop".
    std::vector<std::string> out;
    for (auto& c : audio->takeCalls())
      out.push_back(c.op + (c.path.empty() ? "" : " " + c.path) + (c.loop ? " loop" : ""));
    return out;
  }
};

TEST_F(SoundTest, TheMusicStartsOnceAndThenOnlyResumes) {
  Helper::playBGM();
  Helper::playBGM();
  EXPECT_EQ(calls(), (std::vector<std::string>{"play ogg/bgm.ogg loop", "resume_all"}));
  EXPECT_EQ(Helper::getCurrentBGM(), 1);
  EXPECT_EQ(Helper::getCurrentSoundId(), 1);

  Helper::stopBGM();
  EXPECT_EQ(calls(), std::vector<std::string>{"stop"});
  // Both values return to what an empty save answers, and the next playBGM() therefore starts the
  // track anew and does not just resume it.
  EXPECT_EQ(Helper::getCurrentSoundId(), -1);
  EXPECT_EQ(Helper::getCurrentBGM(), 0);
  Helper::playBGM();
  EXPECT_EQ(calls(), std::vector<std::string>{"play ogg/bgm.ogg loop"});
}

TEST_F(SoundTest, AnotherTrackStopsTheOneRunning) {
  Helper::playBGM();
  Helper::playBGM("other", 2);
  // The stop must come before the new play, so the two tracks do not sound together.
  EXPECT_EQ(calls(),
            (std::vector<std::string>{"play ogg/bgm.ogg loop", "stop", "play ogg/other.ogg loop"}));
  EXPECT_EQ(Helper::getCurrentBGM(), 2);
}

TEST_F(SoundTest, MutedMusicPlaysAndResumesNothing) {
  Helper::setMuteMe(true);
  Helper::playBGM();
  Helper::resumeAllSound();
  EXPECT_TRUE(calls().empty());
  // A muted start is not recorded as a running track either.
  EXPECT_EQ(Helper::getCurrentBGM(), 0);
  EXPECT_EQ(Helper::getCurrentSoundId(), -1);
  // Pausing still reaches every sound.
  Helper::pauseAllSound();
  EXPECT_EQ(calls(), std::vector<std::string>{"pause_all"});
}

TEST_F(SoundTest, MutedEffectsPlayNothingButArePreloaded) {
  Helper::playButton();
  EXPECT_EQ(calls(), std::vector<std::string>{"play ogg/button.ogg"});
  Helper::setMuteSe(true);
  Helper::playCoin();
  Helper::prepareAllSE();
  // The muted playCoin() leaves no entry of its own: the list holds the eight preloads and nothing
  // else.
  EXPECT_EQ(calls(),
            (std::vector<std::string>{"preload ogg/attack.ogg", "preload ogg/broken.ogg",
                                      "preload ogg/button.ogg", "preload ogg/camera.ogg",
                                      "preload ogg/child.ogg", "preload ogg/coin.ogg",
                                      "preload ogg/develop.ogg", "preload ogg/levelup.ogg"}));
}

TEST_F(SoundTest, EachEffectPlaysItsOwnFile) {
  for (auto play : {Helper::playAttack, Helper::playBroken, Helper::playCamera, Helper::playChild,
                    Helper::playDevelop, Helper::playLevelup})
    play();
  EXPECT_EQ(calls(), (std::vector<std::string>{"play ogg/attack.ogg", "play ogg/broken.ogg",
                                               "play ogg/camera.ogg", "play ogg/child.ogg",
                                               "play ogg/develop.ogg", "play ogg/levelup.ogg"}));
}

}  // namespace
