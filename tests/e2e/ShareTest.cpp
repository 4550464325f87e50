// Sessions that take a picture and share it: from the field and from a
// monster's detail, checked in the picture itself and in the host's calls.
#include <SDL.h>
#include <SDL_image.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "PlayerTest.h"

using testing::EndsWith;
using testing::HasSubstr;

namespace {

// A PNG's pixels, read top row first, as RGBA.
class Picture {
 public:
  explicit Picture(const std::string& path) {
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return;
    surface_ = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
  }
  ~Picture() {
    if (surface_) SDL_FreeSurface(surface_);
  }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  bool loaded() const { return surface_ != nullptr; }
  int width() const { return surface_->w; }
  int height() const { return surface_->h; }
  // The pixel at canvas point (x, y): y counts up from the bottom row.
  const uint8_t* at(int x, int y) const {
    int row = surface_->h - 1 - y;
    return static_cast<const uint8_t*>(surface_->pixels) + row * surface_->pitch + x * 4;
  }

 private:
  SDL_Surface* surface_ = nullptr;
};

bool sameColour(const uint8_t* a, const uint8_t* b) {
  return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}

// How many opaque pixels of the asset, drawn with its lower left corner at
// the canvas origin, differ in the capture inside the box [x0, x1) x [y0, y1).
int differingFrom(const Picture& shot, const Picture& asset, int x0, int y0, int x1, int y1,
                  int* compared = nullptr) {
  int n = 0, seen = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const uint8_t* a = asset.at(x, y);
      if (a[3] != 255) continue;
      ++seen;
      n += sameColour(shot.at(x, y), a) ? 0 : 1;
    }
  if (compared) *compared = seen;
  return n;
}

// How many pixels inside the box [x0, x1) x [y0, y1) differ in the capture
// from the asset drawn over the opaque picture under it, both with their
// lower left corners at the canvas origin (the ground lets the sky through).
// The blend may round a step either way.
int differingFromOver(const Picture& shot, const Picture& asset, const Picture& under, int x0,
                      int y0, int x1, int y1, int* compared = nullptr) {
  int n = 0, seen = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const uint8_t* a = asset.at(x, y);
      const uint8_t* u = under.at(x, y);
      const uint8_t* s = shot.at(x, y);
      ++seen;
      bool same = true;
      for (int c = 0; c < 3; ++c) {
        int want = (a[c] * a[3] + u[c] * (255 - a[3]) + 127) / 255;
        same = same && std::abs(s[c] - want) <= 2;
      }
      n += same ? 0 : 1;
    }
  if (compared) *compared = seen;
  return n;
}

std::string asset(const std::string& name) {
  return std::string(BROODY_SOURCE_DIR) + "/assets/" + name;
}

class Sharing : public PlayerTest {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() /
             ("broody-share-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
              "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    shot = (folder / "shot.png").string();
  }
  void TearDown() override {
    PlayerTest::TearDown();
    std::filesystem::remove_all(folder);
  }
  // The field at noon after the tutorial, with three visitors walking; the
  // host hands out the screenshot path and says where pictures are saved.
  void launch(const std::string& more = "") {
    player.run(
        "seed 3\nclock 2024-05-01T12:00:00\nsave set tutorial int 1500\n"
        "save set s_last_time int 1714564800\n"
        "save set s_status_0 int 1\nsave set s_type_0 int 1\nsave set s_big_0 int 1\n"
        "save set s_status_1 int 1\nsave set s_type_1 int 4\nsave set s_big_1 int 1\n"
        "save set s_status_2 int 1\nsave set s_type_2 int 1\nsave set s_big_2 int 1\n"
        "host answer getScreenshotSavePath " +
        shot + "\nhost answer savePicture /home/player/Pictures/broody-1.png\n" + more + "launch");
    ASSERT_TRUE(player.waitForScene("GameLayer"));
  }
  // The arguments of the last call of a host method since the last look.
  std::vector<std::string> lastCall(const std::string& method) {
    std::vector<std::string> args;
    for (const JsonValue& call : player.ask("host calls")["host_calls"].items()) {
      if (call["method"].text() != method) continue;
      args.clear();
      for (const JsonValue& a : call["args"].items()) args.push_back(a.text());
    }
    return args;
  }

  std::filesystem::path folder;
  std::string shot;
};

TEST_F(Sharing, TheCameraTakesThePictureOfTheVisitorsWithTheWatermarkAndSharesIt) {
  ASSERT_NO_FATAL_FAILURE(launch());
  player.frames(20);
  player.ask("host calls");
  ASSERT_TRUE(player.tapShown("name", "camera"));
  ASSERT_TRUE(player.waitForScene("ShareImageLayer"));
  EXPECT_EQ(player.shown("name", "picture").size(), 1u);

  Picture picture(shot), ground(asset("ground1.png")), sky(asset("sky2.png")),
      banner(asset("link_zorp.png"));
  ASSERT_TRUE(picture.loaded());
  ASSERT_TRUE(ground.loaded() && sky.loaded() && banner.loaded());
  ASSERT_EQ(picture.width(), 640);
  ASSERT_EQ(picture.height(), 1136);
  // The watermark: the game's banner standing 40 above the foot, centred.
  int bx = (640 - banner.width()) / 2, same = 0, opaque = 0;
  for (int y = 0; y < banner.height(); ++y)
    for (int x = 0; x < banner.width(); ++x) {
      const uint8_t* b = banner.at(x, y);
      if (b[3] != 255) continue;
      ++opaque;
      same += sameColour(picture.at(bx + x, 40 + y), b) ? 1 : 0;
    }
  ASSERT_GT(opaque, 1000);
  EXPECT_EQ(same, opaque);
  // No menu: where the first menu button and the coin frame stand, left of
  // the banner and below the visitors' band, the ground shows as drawn.
  int compared = 0;
  EXPECT_EQ(differingFromOver(picture, ground, sky, 2, 26, bx - 2, 230, &compared), 0);
  EXPECT_GT(compared, 5000);
  // No camera: its corner under the clock strip shows the sky.
  EXPECT_EQ(differingFrom(picture, sky, 2, 1136 - 114, 98, 1136 - 42, &compared), 0);
  EXPECT_GT(compared, 5000);
  // The visitors and their shadows stand on the ground in their band.
  EXPECT_GT(differingFromOver(picture, ground, sky, 0, 240, 640, 700), 2000);

  EXPECT_EQ(lastCall("savePicture"), std::vector<std::string>{shot});
  ASSERT_TRUE(player.tapShown("name", "share"));
  std::vector<std::string> share = lastCall("commonShare");
  ASSERT_EQ(share.size(), 2u);
  EXPECT_THAT(share[0], HasSubstr("/share/?name=zorp"));
  EXPECT_THAT(share[0], EndsWith(" "));
  EXPECT_EQ(share[1], "/home/player/Pictures/broody-1.png");

  ASSERT_TRUE(player.tapShown("name", "back"));
  EXPECT_TRUE(player.waitForScene("GameLayer"));
}

TEST_F(Sharing, AMonstersDetailTakesItsOwnPictureAndTheShareScreenLeadsBackToIt) {
  ASSERT_NO_FATAL_FAILURE(launch("save set s_kill_12 int 2\nsave set chara_page int 2\n"));
  ASSERT_TRUE(player.tapShown("name", "collection"));
  ASSERT_TRUE(player.waitForScene("CharaLayer"));
  // Monster 12 is the fourth cell of page 2.
  player.tapAt(560, 714);
  ASSERT_TRUE(player.waitForScene("CharaDetailLayer"));
  std::vector<JsonValue> title = player.shown("text", "No.012 (*)");
  ASSERT_EQ(title.size(), 1u);
  std::string heading = title[0]["text"].text();
  std::string name = heading.substr(8, heading.size() - 9);

  ASSERT_TRUE(player.tapShown("text", "Share"));
  ASSERT_TRUE(player.waitForScene("ShareImageLayer"));
  Picture picture(shot), banner(asset("link_zorp.png"));
  ASSERT_TRUE(picture.loaded());
  // The watermark covers the foot, where the back and share buttons stood.
  int bx = (640 - banner.width()) / 2, differing = 0;
  for (int y = 0; y < banner.height(); ++y)
    for (int x = 0; x < banner.width(); ++x)
      if (banner.at(x, y)[3] == 255 && !sameColour(picture.at(bx + x, 40 + y), banner.at(x, y)))
        ++differing;
  EXPECT_EQ(differing, 0);

  player.ask("host calls");
  ASSERT_TRUE(player.tapShown("name", "share"));
  std::vector<std::string> share = lastCall("commonShare");
  ASSERT_EQ(share.size(), 2u);
  EXPECT_THAT(share[0], HasSubstr(name));
  EXPECT_THAT(share[0], HasSubstr("/share/?name=zorp"));

  player.run("key back");
  ASSERT_TRUE(player.waitForScene("CharaDetailLayer"));
  EXPECT_EQ(player.shown("text", "No.012 (*)").size(), 1u);
}

}  // namespace
