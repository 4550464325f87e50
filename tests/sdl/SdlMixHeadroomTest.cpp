#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/sdl/OutputLimiter.h"
#include "engine/sdl/SdlAudioEngine.h"

namespace engine::sdl {
namespace {

TEST(OutputLimiterTest, APileUpIsBroughtUnderTheCeilingAndAQuietMixPassesUntouched) {
  OutputLimiter limiter(2, 44100);
  // A 440 Hz wave four times full scale for a tenth of a second.
  std::vector<float> loud;
  for (int i = 0; i < 4410; ++i) {
    float v = 4.0f * std::sin(float(i) * 2 * 3.14159265f * 440 / 44100);
    loud.push_back(v);
    loud.push_back(-v);
  }
  limiter.process(loud.data(), loud.size());
  float peak = 0;
  for (float s : loud) peak = std::max(peak, std::fabs(s));
  EXPECT_LE(peak, OutputLimiter::kCeiling);
  EXPECT_GT(peak, OutputLimiter::kCeiling * 0.99f);

  // A second of silence lets the gain come back; a quiet mix is then left as it is.
  std::vector<float> silence(88200, 0.0f);
  limiter.process(silence.data(), silence.size());
  std::vector<float> quiet = {0.5f, -0.5f, 0.25f, -0.8f};
  limiter.process(quiet.data(), quiet.size());
  EXPECT_NEAR(quiet[0], 0.5f, 1e-3f);
  EXPECT_NEAR(quiet[3], -0.8f, 1e-3f);
}

class SdlMixHeadroomTest : public testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    files_.setSearchPaths({std::string(BROODY_SDL_TEST_DIR) + "/sounds",
                           std::string(BROODY_SDL_TEST_DIR) + "/../../assets"});
  }
  FileUtils files_;
};

TEST_F(SdlMixHeadroomTest, AFifthVoiceOfOneSoundCutsTheOldestOffAndOtherSoundsKeepTheirs) {
  SdlAudioEngine audio(files_);
  ASSERT_FALSE(audio.isSilent());
  int coin = audio.play2d("ogg/coin.ogg", false, 1.0f);
  std::vector<int> tones;
  for (int i = 0; i < SdlAudioEngine::kVoicesPerSound + 2; ++i)
    tones.push_back(audio.play2d("tone.ogg", false, 1.0f));
  int playing = 0;
  for (int id : tones) playing += audio.isPlaying(id);
  EXPECT_EQ(playing, SdlAudioEngine::kVoicesPerSound);
  EXPECT_FALSE(audio.isPlaying(tones[0]));
  EXPECT_FALSE(audio.isPlaying(tones[1]));
  EXPECT_TRUE(audio.isPlaying(tones.back()));
  EXPECT_TRUE(audio.isPlaying(coin));
}

// The busiest the field gets: a finger sliding over a row of visitors, one
// a frame and a half apart, every touch knocking one out, puffing one that was
// knocked out and collecting a coin, over the music. What the device is given
// (the disk driver writes it to a file) never goes past full scale.
TEST_F(SdlMixHeadroomTest, TheBusiestTappingOverTheMusicNeverGoesPastFullScale) {
  std::string out = testing::TempDir() + "broody-mix.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
  {
    SdlAudioEngine audio(files_);
    ASSERT_FALSE(audio.isSilent());
    const char* const effects[] = {"ogg/attack.ogg", "ogg/broken.ogg", "ogg/coin.ogg"};
    for (const char* e : effects) audio.preload(e);
    audio.play2d("ogg/bgm.ogg", true, 1.0f);
    for (int touch = 0; touch < 30; ++touch) {
      for (const char* e : effects) audio.play2d(e, false, 1.0f);
      SDL_Delay(25);
    }
    SDL_Delay(400);
  }
  unsetenv("SDL_DISKAUDIOFILE");
  std::ifstream file(out, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::remove(out.c_str());
  std::vector<float> mixed(bytes.size() / sizeof(float));
  std::memcpy(mixed.data(), bytes.data(), mixed.size() * sizeof(float));
  // The device ran for the whole pattern: over a second of stereo samples.
  ASSERT_GT(mixed.size(), 44100u * 2);
  size_t past = 0;
  float peak = 0;
  for (float s : mixed) {
    past += std::fabs(s) > 1.0f;
    peak = std::max(peak, std::fabs(s));
  }
  EXPECT_EQ(past, 0u) << past * 100.0 / double(mixed.size()) << " % of " << mixed.size()
                      << " samples past full scale, peak " << 20 * std::log10(peak) << " dBFS";
  EXPECT_LE(peak, OutputLimiter::kCeiling) << 20 * std::log10(peak) << " dBFS";
}

}  // namespace
}  // namespace engine::sdl
