#include "GameGoldenTest.h"
#include "app/DefaultLayer.h"
#include "engine/Director.h"
#include "services/Helper.h"

// The title's splash on its first frame of a first launch: the picture
// fills the canvas, with no dialog over it (the player is in no privacy
// region).
TEST_F(GameGoldenTest, TheTitleShowsItsSplash) {
  ASSERT_TRUE(stageGame());
  engine::Director::getInstance()->runWithScene(DefaultLayer::createScene(Helper::context()));
  auto* title = dynamic_cast<DefaultLayer*>(runningLayer());
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->getModal(), nullptr);
  expectFrameMatches("title_splash");
}
