// The curtain on its own: down onto the banner, the banner's hold, and the
// banner let go.
#include "FieldTestBase.h"
#include "scenes/field/FieldCurtain.h"

namespace {

class FieldCurtainTest : public FieldTestBase {
 protected:
  void SetUp() override {
    FieldTestBase::SetUp();
    curtain.build(Helper::context(), layer.get(), {640, 1136}, 100, Helper::getTimeAndTimeType(),
                  true, [](engine::Node*) {});
  }
  float y() const { return curtain.node()->getPositionY(); }
  // Lowers it until it rests, at `now`; answers the frames it took.
  int lowerAll(int64_t now) {
    int frames = 0;
    while (y() > 1036 && frames < 100) {
      curtain.lower(now);
      ++frames;
    }
    return frames;
  }
  std::unique_ptr<engine::Node> layer = engine::Node::create();
  FieldCurtain curtain;
};

TEST_F(FieldCurtainTest, ComesDownInStepsOntoTheBannerAndGoesBackUp) {
  EXPECT_FLOAT_EQ(y(), 1136);
  // 100 units at six a frame: the last step stops at the band's place.
  EXPECT_EQ(lowerAll(kNoon), 17);
  EXPECT_FLOAT_EQ(y(), 1036);
  EXPECT_TRUE(curtain.bannerShown());
  EXPECT_EQ(hostCalls("showBigBannerAd"), 1);
  curtain.lower(kNoon);
  EXPECT_EQ(hostCalls("showBigBannerAd"), 1);
  for (int i = 0; i < 20; ++i) curtain.raise();
  EXPECT_FLOAT_EQ(y(), 1136);
}

struct Hold {
  int64_t after;  // seconds after the curtain came down
  bool holds;
};

TEST_F(FieldCurtainTest, TheBannerHoldsTheFieldForMoreThanTenWholeSeconds) {
  lowerAll(kNoon);
  // Asked in turn: the frame that finds the hold over still holds.
  const Hold cases[] = {{0, true}, {10, true}, {11, true}, {11, false}, {30, false}};
  for (const Hold& c : cases) EXPECT_EQ(curtain.holds(kNoon + c.after), c.holds) << c.after;
}

TEST_F(FieldCurtainTest, DroppingTheBannerLoadsAFreshOneOnlyWhenOneWasShown) {
  curtain.dropBanner();
  curtain.releaseBanner();
  EXPECT_EQ(hostCalls("hideBigBannerAd"), 1);
  EXPECT_EQ(hostCalls("loadBigBannerAd"), 0);
  lowerAll(kNoon);
  curtain.dropBanner();
  EXPECT_FALSE(curtain.bannerShown());
  EXPECT_EQ(hostCalls("hideBigBannerAd"), 2);
  EXPECT_EQ(hostCalls("loadBigBannerAd"), 1);
  // Shown again where it rests.
  curtain.lower(kNoon);
  EXPECT_TRUE(curtain.bannerShown());
  EXPECT_EQ(hostCalls("showBigBannerAd"), 2);
}

}  // namespace
