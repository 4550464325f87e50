// The committed assets hold every picture, frame, sound and text the game
// looks up, in the shapes the layouts expect.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "engine/Director.h"
#include "engine/ImageSizeCache.h"
#include "engine/SpriteFrameCache.h"
#include "engine/sdl/HeadlessDrivers.h"
#include "services/TextTable.h"

namespace {

// Ends in a slash, so the tests append file names directly.
const std::string kAssets = std::string(BROODY_SOURCE_DIR) + "/assets/";

// Binary mode keeps every byte as stored, which the carriage return check and the Ogg parsing rely
// on. A file that cannot be opened gives an empty string, so callers notice it through their own
// checks.
std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class AssetsTest : public ::testing::Test {
 protected:
  // Points the shared director at the committed assets before each test, so that bare names such
  // as "coin_egg.plist" resolve there. The director is reset afterwards, so each test loads the
  // sheets and pictures it needs for itself.
  void SetUp() override {
    engine::Director::getInstance()->getFileUtils().setSearchPaths({kAssets});
  }
  void TearDown() override { engine::Director::resetInstance(); }
};

// Reads rows of path, width and height separated by whitespace, and compares each with the size
// the cache reports. The loop ends at the first row that does not parse, so the count after it
// also guards against a missing or cut-off manifest.
TEST_F(AssetsTest, EveryPictureOfTheManifestHasItsSize) {
  std::istringstream manifest(readAll(kAssets + "manifest.tsv"));
  engine::ImageSizeCache& textures = engine::Director::getInstance()->getImageSizeCache();
  std::string path;
  int w = 0, h = 0, count = 0;
  while (manifest >> path >> w >> h) {
    std::string resolved = textures.addImage(path);
    // An unresolved path stops the test here, before its size is looked up.
    ASSERT_FALSE(resolved.empty()) << path;
    EXPECT_EQ(textures.imageSize(resolved), engine::Size(float(w), float(h))) << path;
    ++count;
  }
  EXPECT_GT(count, 150);
  // Sizes the layouts depend on.
  struct Fixed {
    const char* name;
    // A width or height of 0 means that side is not checked: {"copy.png", 0, 150} fixes the height
    // alone.
    float w, h;
  };
  for (Fixed f :
       {Fixed{"basic_btn2.png", 0, 159}, Fixed{"copy.png", 0, 150}, Fixed{"modal_back.png", 512, 0},
        Fixed{"shadow.png", 120, 0}, Fixed{"blank_40x40_16.png", 40, 40},
        Fixed{"square_16x16.png", 16, 16}, Fixed{"sky1.png", 640, 1136},
        // The monster page's frames around the places of its texts; the share
        // button as high as the Back button beside it, both filling the width.
        Fixed{"zukan_main_frame.png", 372, 300}, Fixed{"zukan_favorite_frame.png", 140, 300},
        Fixed{"share.png", 318, 120}, Fixed{"menu_1_2_button.png", 318, 120},
        // The movie offer at x 400 ends with its close button's half by 640.
        Fixed{"video_btn.png", 216, 150}, Fixed{"close.png", 44, 44}}) {
    engine::Size s = textures.imageSize(textures.addImage(f.name));
    if (f.w > 0) {
      EXPECT_EQ(s.width, f.w) << f.name;
    }
    if (f.h > 0) {
      EXPECT_EQ(s.height, f.h) << f.name;
    }
  }
}

// Loads all the sheets first, then builds the full list of frame names and looks each one up. The
// list has 59 x 13 = 767 character frames, 3 x 9 = 27 coin and egg frames and 8 mokumoku frames,
// 802 in all. Missing frames are reported one by one, so a single run shows every gap.
TEST_F(AssetsTest, EverySheetLoadsWithEveryFrameTheFieldAnimates) {
  engine::SpriteFrameCache& frames = engine::Director::getInstance()->getSpriteFrameCache();
  char name[64];
  for (int m = 1; m <= 59; ++m) {
    std::snprintf(name, sizeof name, "chara%d.plist", m);
    // A sheet that fails to load ends the test at once, rather than showing up later as a long run
    // of missing frames.
    ASSERT_TRUE(frames.addSpriteFramesWithFile(name)) << name;
  }
  ASSERT_TRUE(frames.addSpriteFramesWithFile("coin_egg.plist"));
  ASSERT_TRUE(frames.addSpriteFramesWithFile("mokumoku.plist"));
  std::vector<std::string> wanted;
  for (int m = 1; m <= 59; ++m) {
    // Each character has frames 0 to 11 and one broken frame, 13 names in all.
    for (int i = 0; i < 12; ++i) {
      std::snprintf(name, sizeof name, "chara%d_%d.png", m, i);
      wanted.push_back(name);
    }
    std::snprintf(name, sizeof name, "chara%d_broken.png", m);
    wanted.push_back(name);
  }
  // Each of the three kinds has four coin frames, four egg frames and one broken egg; coins have
  // no broken frame.
  for (int k = 1; k <= 3; ++k) {
    for (int i = 0; i < 4; ++i) {
      std::snprintf(name, sizeof name, "coin%d_%d.png", k, i);
      wanted.push_back(name);
      std::snprintf(name, sizeof name, "egg%d_%d.png", k, i);
      wanted.push_back(name);
    }
    std::snprintf(name, sizeof name, "egg%d_broken.png", k);
    wanted.push_back(name);
  }
  for (int i = 0; i < 8; ++i) {
    std::snprintf(name, sizeof name, "mokumoku_%d.png", i);
    wanted.push_back(name);
  }
  for (const std::string& frame : wanted)
    EXPECT_NE(frames.getSpriteFrameByName(frame), nullptr) << frame;
  // A visitor fits its 128 x 200 hit rectangle with its feet on the bottom edge.
  auto walk = frames.getSpriteFrameByName("chara1_0.png");
  // The lookup loop above only records failures and carries on, so the pointer is checked again
  // before it is dereferenced.
  ASSERT_NE(walk, nullptr);
  EXPECT_LE(walk->originalSize.width, 128);
  EXPECT_LE(walk->originalSize.height, 200);
}

// Loads both tables and looks up every listed key in each. The equal sizes cover what the list
// cannot: a key added to one language only and not listed here. A new key the game looks up
// belongs in this list, numbered families in the loops below it.
TEST_F(AssetsTest, BothStringsFilesDefineTheSameKeysAndEveryKeyTheGameLooksUp) {
  TextTable en, ja;
  std::string enText = readAll(kAssets + "Localized_en");
  std::string jaText = readAll(kAssets + "Localized_ja");
  en.load(enText);
  ja.load(jaText);
  // Searched in the raw text rather than in the parsed table, so a carriage return anywhere in the
  // file is found.
  EXPECT_EQ(enText.find('\r'), std::string::npos);
  EXPECT_EQ(jaText.find('\r'), std::string::npos);
  ASSERT_NE(ja.find("language"), nullptr);
  // The value of "language" tells the two files apart, so swapped or duplicated files fail here
  // even when their keys agree.
  EXPECT_EQ(*ja.find("language"), "ja");
  ASSERT_NE(en.find("language"), nullptr);
  EXPECT_NE(*en.find("language"), "ja");
  EXPECT_EQ(en.size(), ja.size());

  std::vector<std::string> keys = {"PlayAgain3Day",
                                   "PlayAgain2Week",
                                   "PlayAgain1Month",
                                   "privacy_policy",
                                   "read_and_consent_to_policy",
                                   "consent_to_privacy_policy",
                                   "Agree",
                                   "Disagree",
                                   "consent_required",
                                   "consent_required_to_play",
                                   "Thank_you_for_playing",
                                   "write_review",
                                   "Give_Stars",
                                   "whats_new",
                                   "update_info_android",
                                   "update_info_ios",
                                   "Later",
                                   "no_thank_you",
                                   "touch_to_start",
                                   "morning",
                                   "noon",
                                   "evening",
                                   "night",
                                   "please_wait1",
                                   "please_wait2",
                                   "change_perfume",
                                   "develop_perfume",
                                   "collection",
                                   "play",
                                   "setting",
                                   "recommend",
                                   "series",
                                   "mini_share",
                                   "CommonGuys1",
                                   "CommonGuys2",
                                   "CommonGuys3",
                                   "NewAppNoticeTitle",
                                   "NewAppNoticeContent1",
                                   "NewAppNoticeContent2",
                                   "ToStore",
                                   "Time",
                                   "app_name",
                                   "how_to_play",
                                   "please_change_perfume",
                                   "please_develop_perfume",
                                   "clear_all",
                                   "touch_No.001",
                                   "touch_No.002",
                                   "touch_No.003",
                                   "touch_back_button",
                                   "touch_food_image",
                                   "touch_level_up_button",
                                   "touch_develop_button",
                                   "change_perfume_sign",
                                   "develop_perfume_sign",
                                   "level_up_sign",
                                   "required_monsters",
                                   "monsters_like_this_perfume",
                                   "You_have",
                                   "need",
                                   "have",
                                   "change",
                                   "develop",
                                   "Back",
                                   "Do_you_want_to_change",
                                   "YES",
                                   "NO",
                                   "Changed_Successfully",
                                   "not_enough_coin",
                                   "not_enough_material",
                                   "You_need_more_coins_to_develop",
                                   "You_need_materials_to_develop",
                                   "You_need_more_coins_to_levelup",
                                   "levelup_succeeded",
                                   "cant_levelup_any_more",
                                   "already_developed",
                                   "develop_successed",
                                   "develop_perfume_desc",
                                   "level_up",
                                   "prev",
                                   "next",
                                   "select_perfume_desc",
                                   "not_developed",
                                   "selected",
                                   "collection_sign",
                                   "collection_desc",
                                   "time_to_appear",
                                   "morning_noon",
                                   "noon_evening",
                                   "evening_night",
                                   "morning_night",
                                   "noon_night",
                                   "morning_evening",
                                   "all_time",
                                   "total_kill",
                                   "favorite",
                                   "share",
                                   "setting_sign",
                                   "CoinPresentShort",
                                   "support_page",
                                   "BGM",
                                   "SE",
                                   "MusicBy",
                                   "Background",
                                   "OtherGamesCoinPresent",
                                   "Install",
                                   "GetCoins",
                                   "Play",
                                   "TipsContent",
                                   "HowToPlayGame",
                                   "PrivacyPolicy",
                                   "bug_report",
                                   "write_bug_here",
                                   "ResumeGame",
                                   "ExitApp",
                                   "privacy_set_head",
                                   "privacy_data_deletion",
                                   "deletion_inst",
                                   "deletion_confirm",
                                   "request_deletion",
                                   "deletion_subject",
                                   "ShareApp",
                                   "share_game",
                                   "CopyStoreURL",
                                   "Copied_in_a_clip_board",
                                   "share_string_1",
                                   "share_string_2",
                                   "share_string_p",
                                   "share_string_s",
                                   "hashtag",
                                   "ShareImage",
                                   "share_picture",
                                   "ShareImageFailed1",
                                   "ShareImageFailed2",
                                   "ShareImageFailed3"};
  // Number 10 is skipped, so this adds 14 keys: tutorial1 to tutorial9 and tutorial11 to
  // tutorial15.
  for (int i = 1; i <= 15; ++i)
    if (i != 10) keys.push_back("tutorial" + std::to_string(i));
  // Every character needs both a name and a description, which makes 118 keys.
  for (int i = 1; i <= 59; ++i) {
    keys.push_back("chara" + std::to_string(i));
    keys.push_back("charadesc" + std::to_string(i));
  }
  for (int i = 1; i <= 17; ++i) keys.push_back("food" + std::to_string(i));
  for (const std::string& k : keys) {
    EXPECT_NE(en.find(k), nullptr) << "en: " << k;
    EXPECT_NE(ja.find(k), nullptr) << "ja: " << k;
  }
}

// Splits each line at its tabs and checks the fields by position: the first is a file under the
// assets directory, the second a key of the English table, the fourth a play key unique within its
// file, the fifth a text of 9 or 10 characters. The third only has to be there. The exact record
// count per platform must be updated whenever a record is added or removed.
TEST_F(AssetsTest, SisterAppRecordsHaveFiveFieldsIconsAndNames) {
  TextTable en;
  en.load(readAll(kAssets + "Localized_en"));
  struct Platform {
    const char* file;
    size_t count;
  };
  for (Platform p : {Platform{"apps_android.tsv", 22}, Platform{"apps_ios.tsv", 24}}) {
    std::istringstream lines(readAll(kAssets + p.file));
    std::string line;
    // Created anew for each platform, so the same play key may appear in both files but not twice
    // in one.
    std::set<std::string> playKeys;
    size_t count = 0;
    while (std::getline(lines, line)) {
      std::vector<std::string> f;
      std::stringstream fields(line);
      std::string field;
      while (std::getline(fields, field, '\t')) f.push_back(field);
      // Stops the test before f[0] to f[4] are read from a short record. A blank line has no
      // fields and fails, and so does a record whose last field is empty, because getline yields
      // nothing after a final tab.
      ASSERT_EQ(f.size(), 5u) << line;
      EXPECT_TRUE(std::ifstream(kAssets + f[0]).good()) << f[0];
      EXPECT_NE(en.find(f[1]), nullptr) << f[1];
      EXPECT_TRUE(playKeys.insert(f[3]).second) << "shared play key " << f[3];
      EXPECT_TRUE(f[4].size() == 9 || f[4].size() == 10) << f[4];
      ++count;
    }
    EXPECT_EQ(count, p.count) << p.file;
  }
}

// Length in seconds from an Ogg Vorbis file: the last page's granule
// position (samples) over the rate in the identification header.
double oggSeconds(const std::string& data) {
  // The match starts at the packet type byte. The marker takes 7 bytes, the version 4 and the
  // channel count 1, which puts the sample rate at offset 12; the bound of 16 covers its four
  // bytes.
  size_t id = data.find("\x01vorbis");
  if (id == std::string::npos || id + 16 > data.size()) return -1;
  // Builds a little-endian number byte by byte: 44 AC 00 00 gives 0xAC44 = 44100. The cast to
  // uint8_t comes first because a plain char may be signed, and a byte such as AC would then
  // spread its sign over the higher bits.
  auto le32 = [&](size_t at) {
    return uint32_t(uint8_t(data[at])) | uint32_t(uint8_t(data[at + 1])) << 8 |
           uint32_t(uint8_t(data[at + 2])) << 16 | uint32_t(uint8_t(data[at + 3])) << 24;
  };
  uint32_t rate = le32(id + 12);
  size_t last = data.rfind("OggS");
  if (last == std::string::npos || last + 14 > data.size() || rate == 0) return -1;
  // In a page header the granule position follows the 4-byte "OggS", a version byte and a flags
  // byte, so it takes offsets 6 to 13, low half first.
  uint64_t granule = uint64_t(le32(last + 6)) | uint64_t(le32(last + 10)) << 32;
  // For example, 1058400 samples at 44100 per second are 24 seconds. The failure value of -1 can
  // never pass for a length, as the expected ones are all positive.
  return double(granule) / rate;
}

// Compares the length worked out from the file's own headers, so no audio device or decoder is
// needed. A sound that is replaced by one of another length needs its entry changed here.
TEST_F(AssetsTest, EverySoundIsOggVorbisOfItsLength) {
  struct Sound {
    const char* name;
    double seconds;
  };
  for (Sound s : {Sound{"bgm", 24.0}, Sound{"attack", 0.20}, Sound{"broken", 0.55},
                  Sound{"button", 0.09}, Sound{"camera", 0.19}, Sound{"child", 0.63},
                  Sound{"coin", 0.45}, Sound{"develop", 1.42}, Sound{"levelup", 0.95}}) {
    std::string data = readAll(kAssets + "ogg/" + s.name + ".ogg");
    // A missing file reads as empty text and fails here too.
    ASSERT_EQ(data.compare(0, 4, "OggS"), 0) << s.name;
    // The tolerance of 0.01 s is 441 samples at 44100 per second.
    EXPECT_NEAR(oggSeconds(data), s.seconds, 0.01) << s.name;
  }
}

// A sound decoded by the mixer the game plays it with, as mono samples in
// -1..1 (the mixer opened for one 16-bit channel at the files' rate).
class DecodedSound {
 public:
  // Needs the mixer to be open already, since SDL_mixer converts what it loads to the open
  // device's format, and the cast to int16_t below depends on that. When the file cannot be opened
  // or decoded, samples stays empty, so callers check for that before asking for levels.
  explicit DecodedSound(const std::string& path) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    // The 1 hands the file over to the mixer, which closes it whether or not the load succeeds.
    Mix_Chunk* chunk = file ? Mix_LoadWAV_RW(file, 1) : nullptr;
    if (!chunk) return;
    const auto* pcm = reinterpret_cast<const int16_t*>(chunk->abuf);
    // alen counts bytes, so it is halved to get samples. Dividing by 32768 maps -32768 to exactly
    // -1 and keeps the largest positive value just under 1.
    for (size_t i = 0; i < chunk->alen / sizeof(int16_t); ++i) samples.push_back(pcm[i] / 32768.0f);
    Mix_FreeChunk(chunk);
  }
  // Level of the largest sample relative to full scale: 1.0 gives 0 dB and about 0.316 gives -10
  // dB. Total silence gives minus infinity.
  double peakDb() const {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return 20 * std::log10(peak);
  }
  // Mean level relative to full scale. The factor is 10 because the mean square is already a
  // power: an effective amplitude of 0.0355 squares to 0.00126, or about -29 dB. With no samples
  // it would divide zero by zero.
  double rmsDb() const {
    double sum = 0;
    for (float s : samples) sum += double(s) * s;
    return 10 * std::log10(sum / double(samples.size()));
  }

  std::vector<float> samples;
};

class SoundMixTest : public ::testing::Test {
 protected:
  // Opens the mixer once for the whole suite, as every test in it decodes sounds. The headless
  // driver is chosen before audio starts, so that no sound hardware is needed. One signed 16-bit
  // channel at 44100 is the format that DecodedSound and the window sizes below count on.
  static void SetUpTestSuite() {
    engine::sdl::HeadlessDrivers::use();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
  }
  // Undoes the setup in reverse: the mixer is closed before the audio subsystem it runs on.
  static void TearDownTestSuite() {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
};

// The sounds of the length table above except the music; a new effect has to be added to both
// lists.
const char* const kEffects[] = {"attack", "broken", "button",  "camera",
                                "child",  "coin",   "develop", "levelup"};

// The music sits well under the effects, and every effect leaves about 10 dB
// of headroom once decoded (the encoder's ringing included), since several
// play over each other and the music.
TEST_F(SoundMixTest, TheMusicPlaysQuietlyUnderEffectsThatLeaveHeadroom) {
  DecodedSound music(kAssets + "ogg/bgm.ogg");
  ASSERT_FALSE(music.samples.empty()) << Mix_GetError();
  // Accepts -30 to -28 dB. The effects below are measured against this level, so changing the
  // music's loudness moves their limit as well.
  EXPECT_NEAR(music.rmsDb(), -29, 1);
  for (const char* name : kEffects) {
    DecodedSound effect(kAssets + "ogg/" + name + ".ogg");
    ASSERT_FALSE(effect.samples.empty()) << name << ": " << Mix_GetError();
    // A peak of -10 dB is an amplitude of about 0.316, so three such peaks falling together still
    // stay below full scale.
    EXPECT_LE(effect.peakDb(), -10) << name;
    // Heard over the music: clearly louder than it.
    EXPECT_GT(effect.rmsDb(), music.rmsDb() + 2) << name;
  }
}

// Where the loop starts again, the wave steps no further than it does from
// one sample to the next in the few milliseconds either side: no click.
TEST_F(SoundMixTest, TheMusicLoopJoinsWithoutAClick) {
  DecodedSound music(kAssets + "ogg/bgm.ogg");
  const std::vector<float>& s = music.samples;
  // 44100 / 200 gives 220 samples, about 5 ms on each side of the join.
  const size_t around = 44100 / 200;
  // Keeps the two stretches from overlapping and the unsigned index s.size() - i - 1 from wrapping
  // below zero.
  ASSERT_GT(s.size(), 2 * around);
  // Becomes the largest step between neighbouring samples within both stretches, the first and the
  // last 220 samples of the loop.
  float nearby = 0;
  for (size_t i = 1; i < around; ++i)
    nearby = std::max(
        {nearby, std::fabs(s[i] - s[i - 1]), std::fabs(s[s.size() - i] - s[s.size() - i - 1])});
  // On repeat the last sample is followed by the first, so this difference is the step heard at
  // the join.
  float join = std::fabs(s.front() - s.back());
  // The join may be up to twice the largest step nearby. The fixed limit after it still holds when
  // the music around the join is itself moving fast.
  EXPECT_LE(join, 2 * nearby) << "join " << join << ", largest step nearby " << nearby;
  EXPECT_LT(join, 0.01f);
}

// The music never drops out, between two bars or where the loop starts
// again: every 20 ms of it, the stretch across the join included, stays
// within 10 dB of the loop's level.
TEST_F(SoundMixTest, TheMusicNeverDipsBetweenBarsOrAtTheLoopsJoin) {
  DecodedSound music(kAssets + "ogg/bgm.ogg");
  // A copy, because it is extended below while music.samples keeps the true length for the loop
  // bound and the overall level.
  std::vector<float> s = music.samples;
  // 44100 / 50 = 882 samples, which is 20 ms.
  const size_t window = 44100 / 50;
  ASSERT_GT(s.size(), window);
  // Repeats the first window after the end, so that a window starting near the last sample runs on
  // into the beginning as the loop does. It also keeps s[i] in range: the last start is below the
  // original size, and one more window always fits.
  s.insert(s.end(), music.samples.begin(), music.samples.begin() + window);
  // Starts at 0 dB, full scale, which no window of samples within -1..1 can exceed, so any quieter
  // window replaces it.
  double quietest = 0;
  double at = 0;
  // Windows advance by half their length, 441 samples, so a short dip that straddles the edge of
  // one window lies nearer the middle of the next.
  for (size_t start = 0; start < music.samples.size(); start += window / 2) {
    double sum = 0;
    for (size_t i = start; i < start + window; ++i) sum += double(s[i]) * s[i];
    // The tiny addend keeps the logarithm finite: a fully silent window gives -120 dB and fails
    // the check with a readable number.
    double db = 10 * std::log10(sum / double(window) + 1e-12);
    if (db < quietest) {
      quietest = db;
      at = double(start) / 44100;
    }
  }
  // With the music at -29 dB, the quietest window has to stay above -39 dB; the message gives the
  // second at which it starts.
  EXPECT_GT(quietest, music.rmsDb() - 10) << "at " << at << " s";
}

}  // namespace
