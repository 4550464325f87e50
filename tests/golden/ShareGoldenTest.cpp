#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GameGoldenTest.h"
#include "engine/Director.h"
#include "scenes/collection/CharaDetailLayer.h"
#include "scenes/field/GameLayer.h"
#include "scenes/share/ShareImageLayer.h"
#include "scenes/share/ShareLayer.h"
#include "services/Helper.h"

namespace {

// The share screens at noon after the tutorial, on the 640 x 1136 canvas
// with the 100-unit footer banner.
class ShareGoldenTest : public GameGoldenTest {
 protected:
  void SetUp() override {
    GameGoldenTest::SetUp();
    ASSERT_TRUE(stageGame());
    Helper::saveTutorial(Helper::kTutorialEnd);
    Helper::saveFoodLevel(1, 1);
    Helper::saveFood(1);
    std::filesystem::create_directories(BROODY_GOLDEN_ACTUAL);
    // ctest runs this fixture's tests side by side: each takes its picture
    // under a name of its own, so that one's set-up never deletes another's.
    shot = std::string(BROODY_GOLDEN_ACTUAL) + "/share_capture_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png";
    std::filesystem::remove(shot);
    host->answer("getScreenshotSavePath", shot);
  }
  // Runs frames until the running layer is of this name (at most two seconds).
  void waitFor(const std::string& name) {
    for (int i = 0; i < 120; ++i) {
      engine::Node* layer = runningLayer();
      if (layer && layer->getName() == name && !engine::Director::getInstance()->isInTransition())
        return;
      frames(1);
    }
    FAIL() << "no " << name;
  }

  std::string shot;
};

}  // namespace

// Sharing the game: the pale page, "Back" at the foot, "Share the game" and
// "Copy the share link" on the two buttons above it, and the
// game's name, banner and the word to the player on top.
TEST_F(ShareGoldenTest, TheGameShareScreenStacksItsButtonsUnderTheBanner) {
  open(ShareLayer::sceneWithFloat(Helper::context(), 0));
  expectFrameMatches("share_game");
}

// The field's camera: three visitors walking at noon, taken without the
// curtain, menus or coin frame and with the game's banner and name at the
// foot; the share screen shows that picture framed in white under its
// title, with "Share picture" and "Back" below.
TEST_F(ShareGoldenTest, TheFieldsPictureIsFramedOnItsShareScreen) {
  int64_t noon = kMidnight + 12 * 3600;
  runtime->setNow(noon);
  Helper::saveLastTimeInfo(noon);
  for (int i = 0; i < GameLayer::kSlotCount; ++i) Helper::saveStatusInfo(i, 0);
  for (int slot = 0; slot < 3; ++slot) {
    Helper::saveTypeInfo(slot, slot == 1 ? 4 : 1);
    Helper::saveStatusInfo(slot, 1);
    Helper::saveBigInfo(slot, 1);
  }
  open(GameLayer::sceneWithInt(Helper::context(), Helper::getBackground()));
  frames(30);
  static_cast<GameLayer*>(runningLayer())->camera_pushed(nullptr);
  waitFor("ShareImageLayer");
  ASSERT_TRUE(std::filesystem::exists(shot));
  expectFrameMatches("share_picture_field");
}

// A capture that could not be written: the reasons in place of the picture
// inside the white frame, and no share button.
TEST_F(ShareGoldenTest, AFailedPictureSaysWhyAndOffersNoSharing) {
  host->answer("hasWriteExternalStoragePermission", "true");
  open(ShareImageLayer::sceneWithPath(Helper::context(), "", 0));
  expectFrameMatches("share_picture_failed");
}
