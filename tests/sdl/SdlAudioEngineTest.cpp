/*
 * Plays real sounds through the audio engine on SDL's dummy driver and checks the ids it hands out
 * against what SDL_mixer itself reports. The fixture picks the driver and the folder of sounds
 * before the test body makes its engine, because the driver name has to be in the environment by
 * then. One looping sound at a time holds the mixer's single music stream while the rest play on
 * channels, and the log sink, shared by the whole program, shows what failed to decode.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/sdl/SdlAudioEngine.h"

namespace engine::sdl {
namespace {

class SdlAudioEngineTest : public testing::Test {
 protected:
  void SetUp() override {
    // The last argument overwrites: the test without a sound device leaves another driver name in
    // the environment, and the next SetUp puts the dummy back.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    files_.setSearchPaths({std::string(BROODY_SDL_TEST_DIR) + "/sounds"});
  }
  FileUtils files_;
};

TEST_F(SdlAudioEngineTest, PlaysOggWithFreshPositiveIdsAndStopsOnlyTheSoundItNames) {
  SdlAudioEngine audio(files_);
  ASSERT_FALSE(audio.isSilent());
  // Looping, so that the sound can't run out by itself and isPlaying turns false only through
  // stop.
  int first = audio.play2d("tone.ogg", true, 1.0f);
  EXPECT_GT(first, 0);
  EXPECT_TRUE(audio.isPlaying(first));
  audio.stop(first);
  EXPECT_FALSE(audio.isPlaying(first));

  // The next sound takes the freed channel; stopping the old id again must
  // not cut it off.
  int second = audio.play2d("tone.ogg", true, 0.5f);
  EXPECT_GT(second, first);
  audio.stop(first);
  EXPECT_TRUE(audio.isPlaying(second));
  int third = audio.play2d("tone.ogg", true, 0.5f);
  EXPECT_NE(third, second);
  EXPECT_TRUE(audio.isPlaying(second));
  EXPECT_TRUE(audio.isPlaying(third));
}

TEST_F(SdlAudioEngineTest, PausesAndResumesEverySound) {
  SdlAudioEngine audio(files_);
  ASSERT_FALSE(audio.isSilent());
  audio.preload("tone.ogg");
  audio.play2d("tone.ogg", true, 1.0f);
  audio.play2d("tone.ogg", true, 1.0f);
  audio.play2d("tone.ogg", false, 1.0f);
  audio.pauseAll();
  // The first loop streams; the second and the effect play on channels.
  EXPECT_EQ(Mix_Paused(-1), 2);
  // The music stream isn't one of the channels that -1 counts, so it is asked for apart.
  EXPECT_EQ(Mix_PausedMusic(), 1);
  audio.resumeAll();
  EXPECT_EQ(Mix_Paused(-1), 0);
  EXPECT_EQ(Mix_PausedMusic(), 0);
}

TEST_F(SdlAudioEngineTest, TheFirstLoopStreamsAndTheStreamIsFreeAgainOnceItStops) {
  SdlAudioEngine audio(files_);
  ASSERT_FALSE(audio.isSilent());
  audio.preload("tone.ogg");
  int music = audio.play2d("tone.ogg", true, 0.5f);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  // -1 reads the volume without setting it; the maximum is 128, so 0.5 shows as 64.
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
  EXPECT_EQ(Mix_Playing(-1), 0);
  int other = audio.play2d("tone.ogg", true, 1.0f);
  EXPECT_EQ(Mix_Playing(-1), 1);
  EXPECT_TRUE(audio.isPlaying(music));
  EXPECT_TRUE(audio.isPlaying(other));

  audio.stop(music);
  EXPECT_FALSE(audio.isPlaying(music));
  // The stream stays empty though another loop is playing: that one keeps its channel, and only
  // the next loop takes the stream.
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  EXPECT_TRUE(audio.isPlaying(other));
  int next = audio.play2d("tone.ogg", true, 1.0f);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  EXPECT_TRUE(audio.isPlaying(next));
  audio.stop(other);
  EXPECT_TRUE(audio.isPlaying(next));
}

// Effects decode on the decoding thread; music opened meanwhile must not
// leave one of them undecodable.
TEST_F(SdlAudioEngineTest, EffectsDecodingInTheBackgroundWhileTheMusicOpensAllDecode) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("broody-sdl-effects-" + std::to_string(getpid()));
  fs::create_directories(dir);
  constexpr int kEffects = 32;
  for (int i = 0; i < kEffects; ++i)
    fs::copy_file(std::string(BROODY_SDL_TEST_DIR) + "/sounds/tone.ogg",
                  dir / ("effect-" + std::to_string(i) + ".ogg"),
                  fs::copy_options::overwrite_existing);
  files_.addSearchPath(dir.string());
  std::vector<std::string> failures;
  setLogSink([&](const std::string& line) { failures.push_back(line); });
  for (int round = 0; round < 3 && failures.empty(); ++round) {
    SdlAudioEngine audio(files_);
    ASSERT_FALSE(audio.isSilent());
    // Each effect starts decoding as the music is opened again.
    for (int i = 0; i < kEffects; ++i) {
      audio.preload("effect-" + std::to_string(i) + ".ogg");
      // Stopping the loop at once frees the stream, so the next pass opens the music again instead
      // of taking a channel.
      audio.stop(audio.play2d("tone.ogg", true, 1.0f));
    }
    for (int i = 0; i < kEffects; ++i)
      EXPECT_GT(audio.play2d("effect-" + std::to_string(i) + ".ogg", false, 1.0f), 0);
  }
  // The sink writes into a local vector by reference, so it is taken off before the vector goes.
  setLogSink(nullptr);
  EXPECT_TRUE(failures.empty()) << failures.front();
  fs::remove_all(dir);
}

// A file that is no sound fails to decode on the decoding thread: playing it
// gives a negative id and one log line naming it, and the thread gives back
// its error text when it ends (the leak check at exit finds nothing).
TEST_F(SdlAudioEngineTest, AFileThatIsNoSoundFailsOnItsDecodingThreadAndSaysWhy) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("broody-sdl-bad-" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "bad.ogg") << "not a sound";
  files_.addSearchPath(dir.string());
  std::vector<std::string> lines;
  setLogSink([&](const std::string& line) { lines.push_back(line); });
  {
    // The inner block ends the engine before the sink is removed, so a line logged while it shuts
    // down would count too.
    SdlAudioEngine audio(files_);
    ASSERT_FALSE(audio.isSilent());
    audio.preload("bad.ogg");
    EXPECT_LT(audio.play2d("bad.ogg", false, 1.0f), 0);
  }
  setLogSink(nullptr);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("bad.ogg"), std::string::npos) << lines[0];
  fs::remove_all(dir);
}

TEST_F(SdlAudioEngineTest, AMissingFileGivesANegativeId) {
  SdlAudioEngine audio(files_);
  EXPECT_LT(audio.play2d("no-such.ogg", false, 1.0f), 0);
  audio.preload("no-such.ogg");
}

TEST_F(SdlAudioEngineTest, WithoutASoundDeviceItRunsSilentAndStillHandsOutIds) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  SdlAudioEngine audio(files_);
  EXPECT_TRUE(audio.isSilent());
  int a = audio.play2d("tone.ogg", false, 1.0f);
  int b = audio.play2d("tone.ogg", true, 1.0f);
  EXPECT_GT(a, 0);
  EXPECT_GT(b, a);
  // A missing file is still an error when silent; only files that are found get positive ids.
  EXPECT_LT(audio.play2d("no-such.ogg", false, 1.0f), 0);
  audio.stop(a);
  audio.pauseAll();
  audio.resumeAll();
  audio.end();
}

TEST_F(SdlAudioEngineTest, AfterEndItIsSilent) {
  SdlAudioEngine audio(files_);
  // The destructor runs after this, so shutting down a second time has to be harmless.
  audio.end();
  EXPECT_TRUE(audio.isSilent());
  EXPECT_GT(audio.play2d("tone.ogg", false, 1.0f), 0);
}

}  // namespace
}  // namespace engine::sdl
