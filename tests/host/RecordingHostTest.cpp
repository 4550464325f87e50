/*
 * Checks the host double that other tests can script: answers are stored as text under a method
 * name, turned into the method's result type when it is called, and each call is kept until
 * takeCalls hands the list over. A missing or unreadable answer shows up as nullopt, in the call's
 * result and in its record alike.
 */
#include <gtest/gtest.h>

#include "support/HostAnswers.h"
#include "testing/RecordingHost.h"

namespace {

using testing_support::flag;
using testing_support::number;
using testing_support::ran;
using testing_support::text;

TEST(RecordingHost, AnswersAreReadByTheMethodsResultTypeAndOthersAreMissing) {
  RecordingHost host;
  EXPECT_TRUE(host.answer("canShowRewardAd", "true"));
  EXPECT_TRUE(host.answer("getFooterAdHeight", "112.5"));
  EXPECT_TRUE(host.answer("getUserCountry", "JP"));
  EXPECT_TRUE(host.answer("showFooterAd", ""));
  // Accepted here because the name is known, although "yes" is no boolean; the mismatch only shows
  // when the method is called. The same goes for "1.5x" as a number.
  EXPECT_TRUE(host.answer("existPopupAd", "yes"));
  EXPECT_TRUE(host.answer("getScaleFactor", "1.5x"));

  EXPECT_EQ(flag(host.call(HostMethod::canShowRewardAd, {})), true);
  EXPECT_EQ(number(host.call(HostMethod::getFooterAdHeight, {})), 112.5f);
  EXPECT_EQ(text(host.call(HostMethod::getUserCountry, {})), "JP");
  EXPECT_TRUE(ran(host.call(HostMethod::showFooterAd, {})));
  EXPECT_EQ(host.call(HostMethod::existPopupAd, {}), std::nullopt);
  EXPECT_EQ(host.call(HostMethod::getScaleFactor, {}), std::nullopt);
  EXPECT_EQ(host.call(HostMethod::hideFooterAd, {}), std::nullopt);
  // A later answer replaces the earlier one.
  EXPECT_TRUE(host.answer("canShowRewardAd", "false"));
  EXPECT_EQ(flag(host.call(HostMethod::canShowRewardAd, {})), false);
}

TEST(RecordingHost, AnAnswerForANameNoHostMethodHasIsRefused) {
  RecordingHost host;
  EXPECT_FALSE(host.answer("vibrate", "true"));
  // Names are matched with their case, so this is not canShowRewardAd.
  EXPECT_FALSE(host.answer("canshowrewardad", "true"));
  EXPECT_FALSE(host.answer("", ""));
}

TEST(RecordingHost, EveryCallIsRecordedWithItsArgumentsAndAnswerUntilTaken) {
  RecordingHost host;
  host.answer("isAlreadyInstalled", "false");
  host.call(HostMethod::scheduleLocalNotification,
            {std::string("Back soon"), 259200.0f, false, 1, 1});
  host.call(HostMethod::isAlreadyInstalled, {std::string("org.broody.a")});

  std::vector<RecordingHost::Call> calls = host.takeCalls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].method, "scheduleLocalNotification");
  // The JNI form of the argument list below: a string, a float (F), a boolean (Z) and two ints
  // (I), with no result (V).
  EXPECT_EQ(calls[0].signature, "(Ljava/lang/String;FZII)V");
  EXPECT_EQ(calls[0].args, (HostChannel::Args{std::string("Back soon"), 259200.0f, false, 1, 1}));
  EXPECT_EQ(calls[0].answer, std::nullopt);
  EXPECT_EQ(calls[1].answer, RecordingHost::Answer{false});
  // Taking the calls also empties the record, so a second take sees only what came after the
  // first.
  EXPECT_TRUE(host.takeCalls().empty());
}

}  // namespace
