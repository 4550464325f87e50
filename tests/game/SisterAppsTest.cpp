#include "GameTestBase.h"
#include "engine/Application.h"
#include "services/Helper.h"

namespace {

class SisterAppsTest : public GameTestBase {
 protected:
  void SetUp() override {
    GameTestBase::SetUp();
    engine::Director::getInstance()->getFileUtils().setSearchPaths(
        {std::string(BROODY_SOURCE_DIR) + "/assets"});
  }
  void TearDown() override {
    engine::Application::setTargetPlatform(engine::Platform::Android);
    GameTestBase::TearDown();
  }
};

TEST_F(SisterAppsTest, EachPlatformListsItsAppsWithLocalizedNames) {
  auto android = Helper::getIconInfos();
  ASSERT_EQ(android.size(), 22u);
  for (const auto& app : android) {
    ASSERT_EQ(app.size(), 5u);
    EXPECT_EQ(app[0].rfind("link_", 0), 0u) << app[0];
    // The name went through the text table: a key would show unchanged.
    EXPECT_FALSE(app[1].empty());
  }
  // Records 1 to 4 and 6 use their package id as play key.
  for (size_t i : {0u, 1u, 2u, 3u, 5u}) EXPECT_EQ(android[i][3], android[i][2]) << i;
  engine::Application::setTargetPlatform(engine::Platform::IOS);
  auto ios = Helper::getIconInfos();
  ASSERT_EQ(ios.size(), 24u);
  // The other platform adds two of its own before the last two.
  EXPECT_EQ(ios[22][2], android[20][2]);
  EXPECT_EQ(ios[23][2], android[21][2]);
}

TEST_F(SisterAppsTest, EveryUnplayedAppIsABonusToBeHad) {
  EXPECT_EQ(Helper::howManyCanGetBounus(), 22);
  auto apps = Helper::getIconInfos();
  Helper::setPlayed(apps[4][3]);
  Helper::setPlayed(apps[4][3]);
  Helper::setPlayed(apps[0][3]);
  EXPECT_EQ(Helper::howManyCanGetBounus(), 20);
  EXPECT_TRUE(Helper::isPlayed(apps[4][3]));
  EXPECT_EQ(Helper::getPlayBonusCoin(), 300);
}

}  // namespace
