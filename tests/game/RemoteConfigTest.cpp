/*
 * Passes numbered remote values to Helper::processRemoteConfig and checks what is stored, when the
 * new-app flags go up and which values are refused. Several tests count the store's entries, so
 * they rely on it being empty at the start. A separate test covers Helper::split.
 */
#include <string>

#include "GameTestBase.h"
#include "host/LogCapture.h"
#include "services/Helper.h"
#include "services/SaveKeys.h"

namespace {

class RemoteConfigTest : public GameTestBase {};

TEST_F(RemoteConfigTest, KnownTypesAreStoredAndOthersIgnored) {
  Helper::processRemoteConfig(0, "4.2");
  Helper::processRemoteConfig(2, "Drops");
  Helper::processRemoteConfig(10, "a=1_b=2");
  Helper::processRemoteConfig(11, "r=3");
  Helper::processRemoteConfig(12, "i=4");
  Helper::processRemoteConfig(13, "g=5");
  Helper::processRemoteConfig(5, "x");
  Helper::processRemoteConfig(14, "x");
  Helper::processRemoteConfig(-1, "x");
  EXPECT_EQ(Helper::getStoreAppVersion(), "4.2");
  EXPECT_EQ(Helper::getNewAppName(), "Drops");
  EXPECT_EQ(Helper::getFooterParameter(), "a=1_b=2");
  EXPECT_EQ(Helper::getRectangleParameter(), "r=3");
  EXPECT_EQ(Helper::getInterstitialParameter(), "i=4");
  EXPECT_EQ(Helper::getBigbannerParameter(), "g=5");
  // Six known types make six entries; types 5, 14 and -1 add none.
  EXPECT_EQ(store().entries().size(), 6u);
}

TEST_F(RemoteConfigTest, OnlyAChangedNewestAppRaisesTheFlags) {
  // The first id replaces the "none" mark quietly.
  Helper::processRemoteConfig(1, "org.app.one");
  EXPECT_EQ(Helper::getNewAppId(), "org.app.one");
  EXPECT_FALSE(Helper::shouldCheckNewAppAtWeb());
  EXPECT_FALSE(Helper::shouldCheckNewAppAtStore());
  // The same id again, or an empty one, changes nothing.
  Helper::processRemoteConfig(1, "org.app.one");
  Helper::processRemoteConfig(1, "");
  EXPECT_FALSE(Helper::shouldCheckNewAppAtStore());

  // A count of 3 is saved so that its fall to 0 shows that a changed id resets it. The default of
  // -1 in the check tells a stored 0 from a missing key.
  Helper::context().saved().savePopupNewApp(3);
  Helper::processRemoteConfig(1, "org.app.two");
  EXPECT_TRUE(Helper::shouldCheckNewAppAtWeb());
  EXPECT_TRUE(Helper::shouldCheckNewAppAtStore());
  EXPECT_EQ(store().getIntegerForKey(saved::kPopupNewApp.name, -1), 0);

  // "-" after a real id is a change too.
  Helper::setCheckNewAppAtStore(false);
  Helper::processRemoteConfig(1, "-");
  EXPECT_EQ(Helper::getNewAppId(), "-");
  EXPECT_TRUE(Helper::shouldCheckNewAppAtStore());
}

TEST_F(RemoteConfigTest, AValueLongerThanAnySensibleOneIsRefusedAndLogged) {
  LogCapture log;
  // The limit itself is still accepted, as the end of the test shows, and one byte more is
  // refused.
  const std::string longest(Helper::kMaxRemoteConfigBytes, 'a');
  const std::string tooLong(Helper::kMaxRemoteConfigBytes + 1, 'b');
  const std::string huge(1 << 20, 'c');
  // This accepted id is the one entry counted below, and any later change to it would raise the
  // store flag.
  Helper::processRemoteConfig(1, "org.app.one");
  for (int type : {0, 1, 2, 10, 11, 12, 13}) {
    Helper::processRemoteConfig(type, tooLong.c_str());
    Helper::processRemoteConfig(type, huge.c_str());
  }
  // Refused values change nothing: no key, no newest-app flag.
  EXPECT_EQ(Helper::getNewAppId(), "org.app.one");
  EXPECT_FALSE(Helper::shouldCheckNewAppAtStore());
  EXPECT_EQ(store().entries().size(), 1u);
  // Seven types with two refused values each give 14 lines, one per refusal.
  ASSERT_EQ(log.lines.size(), 14u);
  EXPECT_EQ(log.lines[0], "remote config: a value of 257 bytes for type 0 refused (at most 256)");
  // An unknown type is ignored before its length matters.
  Helper::processRemoteConfig(5, huge.c_str());
  EXPECT_EQ(log.lines.size(), 14u);

  Helper::processRemoteConfig(2, longest.c_str());
  EXPECT_EQ(Helper::getNewAppName(), longest);
}

TEST(SplitTest, CutsAtEverySeparator) {
  using V = std::vector<std::string>;
  // Empty pieces are kept at the front and in the middle but not at the end: "4..1" gives three
  // pieces, while "4.1." gives two. An empty text gives no pieces at all.
  EXPECT_EQ(Helper::split("4.1.2", '.'), (V{"4", "1", "2"}));
  EXPECT_EQ(Helper::split("4.1.", '.'), (V{"4", "1"}));
  EXPECT_EQ(Helper::split(".4", '.'), (V{"", "4"}));
  EXPECT_EQ(Helper::split("4..1", '.'), (V{"4", "", "1"}));
  EXPECT_EQ(Helper::split("", '.'), V{});
  EXPECT_EQ(Helper::split("4", '.'), V{"4"});
}

}  // namespace
