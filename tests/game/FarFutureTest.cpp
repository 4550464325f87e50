// The times the game keeps (the last visit, the last interstitial, the
// consent) past 2038 and 2106: the save keeps their low 32 bits, and each
// launch must read them back as the right moment.
#include <climits>
#include <cstdint>
#include <string>

#include "FieldTestBase.h"
#include "services/SaveKeys.h"

namespace {

struct Moment {
  const char* name;
  int64_t time;
};

// Noon on the last day before the 32-bit signed clock runs out, the first
// second it does not hold, a day in 2040, and one past the unsigned limit.
const Moment kMoments[] = {
    {"2037-12-31T12:00:00", 2145873600},
    {"2038-01-19T03:14:08", 2147483648},
    {"2040-06-01T12:00:00", 2222164800},
    {"2110-06-01T12:00:00", 4431067200},
};

class FarFutureTest : public FieldTestBase {};

TEST_F(FarFutureTest, VisitorsKeepComingLaunchAfterLaunch) {
  for (const Moment& m : kMoments) {
    SCOPED_TRACE(m.name);
    clearSlots();
    runtime->setNow(m.time);
    Helper::saveLastTimeInfo(m.time - 3600);
    build();
    frame();
    // An hour away fills the field.
    EXPECT_EQ(visibleSlots(), GameLayer::kSlotCount);
    EXPECT_EQ(Helper::getLastTimeInfo(), m.time);

    // The next launch, a day later, on an emptied field: the day away fills it again.
    clearSlots();
    runtime->advance(86400);
    build();
    frame();
    EXPECT_EQ(visibleSlots(), GameLayer::kSlotCount);
    EXPECT_EQ(Helper::getLastTimeInfo(), m.time + 86400);
  }
}

TEST_F(FarFutureTest, TheInterstitialWaitsThreeMinutesAndConsentStaysGiven) {
  for (const Moment& m : kMoments) {
    SCOPED_TRACE(m.name);
    runtime->setNow(m.time);
    Helper::interstitialAdShown();
    runtime->advance(179);
    EXPECT_FALSE(Helper::canShowInterstitialAdByTime());
    runtime->advance(1);
    EXPECT_TRUE(Helper::canShowInterstitialAdByTime());

    Helper::saveConsentTime(m.time);
    EXPECT_TRUE(Helper::isConsented());
  }
}

struct StoredCase {
  const char* name;
  int stored;
  int64_t now;
  int64_t reads;
};

TEST_F(FarFutureTest, AKeptTimeReadsAsTheMomentItWasWhateverTheYear) {
  const StoredCase cases[] = {
      {"a save from 2023 read in 2023", 1700000000, 1700003600, 1700000000},
      {"a save from 2023 read in 2040", 1700000000, 2222164800, 1700000000},
      // Older builds wrote the low bits too: the first second past 2^31 came out negative.
      {"a save from 2038 read in 2040", INT_MIN, 2222164800, 2147483648},
      {"a save from 2110 read in 2110", static_cast<int>(4431067200 - 4294967296), 4431070000,
       4431067200},
      // The movie reward's "long ago" stays long ago, in the year before the
      // low bits come round to zero again as well (not a moment ahead).
      {"zero read in 2040", 0, 2222164800, 0},
      {"zero read in 2105", 0, 4294967296 - 100 * 86400, 0},
      {"zero read in 2110", 0, 4431067200, 0},
      // A clock set back an hour: counting starts again from now.
      {"an hour ahead", 1700003600, 1700000000, 1700000000},
  };
  for (const StoredCase& c : cases) {
    store().setIntegerForKey(saved::kLastTime.name, c.stored);
    runtime->setNow(c.now);
    EXPECT_EQ(Helper::getLastTimeInfo(), c.reads) << c.name;
  }
}

}  // namespace
