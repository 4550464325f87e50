/*
 * Gives the fake host answers for country, time zone, banner height and scale, and checks what
 * Helper makes of them: region flags, consent calls and blank heights. The answers have to be in
 * place before the Helper call that asks for them. Region flags live in the store and outlast a
 * call, so tests either clear them or build on them.
 */
#include "HostedTestBase.h"
#include "services/Helper.h"
#include "services/SaveKeys.h"

namespace {

class PrivacyTest : public HostedTestBase {};

TEST_F(PrivacyTest, TheRegionFollowsCountryFirstThenTimeZone) {
  struct Case {
    const char* country;
    const char* zone;
    bool european, american, californian;
  };
  // A known country decides before the zone: GB with a Los Angeles zone is European only. The zone
  // alone can make a player European, but a Californian zone counts only together with the country
  // US.
  const Case cases[] = {
      {"us", "US/Pacific", false, false, false},  // lower case matches nothing
      {"", "Europe/London", true, false, false},
      {"CH", "Asia/Tokyo", true, false, false},
      {"IS", "", true, false, false},
      {"US", "America/New_York", false, true, false},
      {"US", "US/Pacific", false, true, true},
      {"US", "America/Los_Angeles", false, true, true},
      {"JP", "Asia/Tokyo", false, false, false},
      {"GB", "America/Los_Angeles", true, false, false},
  };
  for (const Case& c : cases) {
    // Flags are never turned off by setPrivacyAreaUser, so without clearing them the GB row would
    // still be American from the rows before it.
    store().setBoolForKey(saved::kGdprUser.name, false);
    store().setBoolForKey(saved::kUsaUser.name, false);
    store().setBoolForKey(saved::kCcpaUser.name, false);
    host->answer("getUserCountry", c.country);
    host->answer("getUserTimeZone", c.zone);
    Helper::setPrivacyAreaUser();
    std::string what = std::string(c.country) + " " + c.zone;
    EXPECT_EQ(Helper::isGDPRUser(), c.european) << what;
    EXPECT_EQ(Helper::isUSAUser(), c.american) << what;
    EXPECT_EQ(Helper::isCCPAUser(), c.californian) << what;
  }
}

TEST_F(PrivacyTest, FlagsOnlyTurnOnAndBothSetMeansTheHostIsNotAsked) {
  host->answer("getUserCountry", "");
  host->answer("getUserTimeZone", "Europe/Paris");
  Helper::setPrivacyAreaUser();
  host->answer("getUserCountry", "US");
  host->answer("getUserTimeZone", "Asia/Tokyo");
  Helper::setPrivacyAreaUser();
  EXPECT_TRUE(Helper::isGDPRUser());
  EXPECT_TRUE(Helper::isUSAUser());
  EXPECT_FALSE(Helper::isCCPAUser());
  Helper::context().saved().saveCCPAUser(true);
  // Empties the record of earlier calls, so the check below sees only what the last update asked.
  host->takeCalls();
  Helper::setPrivacyAreaUser();
  EXPECT_TRUE(methods().empty());
}

TEST_F(PrivacyTest, ConsentGoesToTheHostOnlyForRegulatedPlayers) {
  Helper::updateConsentSDK(true, true);
  EXPECT_TRUE(methods().empty());
  Helper::context().saved().saveGDPRUser(true);
  Helper::context().saved().saveCCPAUser(true);
  // With both flags saved, these two updates give three calls between them, in the order checked
  // below.
  Helper::updateConsentSDK(true, false);
  Helper::updateConsentSDK(false, true);
  auto calls = host->takeCalls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].method, "setConsentForGDPR");
  EXPECT_EQ(calls[1].method, "setConsentForCCPA");
  EXPECT_EQ(calls[2].method, "setConsentForOther");
  // An untouched toggle reports consent.
  for (const auto& c : calls) EXPECT_EQ(std::get<bool>(c.args.at(0)), true);
  // In JNI notation this is a method that takes one boolean and returns nothing.
  EXPECT_EQ(calls[0].signature, "(Z)V");
  Helper::setConsent(false);
  Helper::updateConsentSDK(false, true);
  EXPECT_EQ(std::get<bool>(host->takeCalls().at(0).args.at(0)), false);
}

TEST_F(PrivacyTest, TheBottomBlankIsTheBannerBeyondTheLowerBar) {
  engine::Director* d = engine::Director::getInstance();
  d->setDesignResolutionSize(640, 1136);
  // A 640 x 1200 frame: the width fits, with a 32-pixel bar below.
  d->setFrameSize({640, 1200});
  host->answer("getFooterAdHeight", "100");
  // The bar is (1200 - 1136) / 2 = 32, so a banner of 100 leaves 100 - 32 = 68. A banner of 20
  // fits inside the bar, and the result stops at 0 instead of going to -12.
  EXPECT_FLOAT_EQ(Helper::getDownBlank(), 68);
  host->answer("getFooterAdHeight", "20");
  EXPECT_FLOAT_EQ(Helper::getDownBlank(), 0);
  host->answer("getScaleFactor", "2");
  EXPECT_FLOAT_EQ(Helper::getUpBlank(), 200);
}

}  // namespace
