/*
 * Checks the design height for ten frame shapes: taller frames step up through fixed heights from
 * 960 to 1252, and a zero or NaN frame gets 960.
 */
#include <cmath>

#include "GameTestBase.h"
#include "app/AppDelegate.h"

namespace {

TEST(AppDelegateTest, TheDesignHeightFollowsTheFrameShape) {
  struct Case {
    float w, h, height;
  };
  for (Case c :
       {Case{1080, 1920, 1136}, Case{1080, 2340, 1252}, Case{768, 1024, 960},
        Case{1000, 1600, 1066}, Case{1000, 1900, 1252}, Case{1000, 1800, 1194},
        Case{1000, 1700, 1136}, Case{640, 960, 960}, Case{0, 0, 960}, Case{NAN, 1136, 960}}) {
    EXPECT_EQ(AppDelegate::designHeightForFrame({c.w, c.h}), c.height) << c.w << "x" << c.h;
  }
}

}  // namespace
