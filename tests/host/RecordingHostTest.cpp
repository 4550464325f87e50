#include <gtest/gtest.h>

#include "testing/RecordingHost.h"

namespace {

TEST(RecordingHost, AnswersAreReadByTheSignaturesResultTypeAndOthersAreMissing) {
  RecordingHost host;
  host.answer("canShowRewardAd", "true");
  host.answer("getFooterAdHeight", "112.5");
  host.answer("getUserCountry", "JP");
  host.answer("showFooterAd", "");
  host.answer("existPopupAd", "yes");

  EXPECT_EQ(host.callBool("canShowRewardAd", "()Z", {}), true);
  EXPECT_EQ(host.callFloat("getFooterAdHeight", "()F", {}), 112.5f);
  EXPECT_EQ(host.callString("getUserCountry", "()Ljava/lang/String;", {}), "JP");
  EXPECT_TRUE(host.callVoid("showFooterAd", "()V", {}));
  EXPECT_EQ(host.callBool("existPopupAd", "()Z", {}), std::nullopt);
  EXPECT_EQ(host.callFloat("getScaleFactor", "()F", {}), std::nullopt);
  EXPECT_FALSE(host.callVoid("hideFooterAd", "()V", {}));
  // An answer for a text is not an answer for a flag.
  EXPECT_EQ(host.callBool("getUserCountry", "()Z", {}), std::nullopt);
}

TEST(RecordingHost, EveryCallIsRecordedWithItsArgumentsAndAnswerUntilTaken) {
  RecordingHost host;
  host.answer("isAlreadyInstalled", "false");
  host.callVoid("scheduleLocalNotification", "(Ljava/lang/String;FZII)V",
                {std::string("Back soon"), 259200.0f, false, 1, 1});
  host.callBool("isAlreadyInstalled", "(Ljava/lang/String;)Z", {std::string("org.broody.a")});

  std::vector<RecordingHost::Call> calls = host.takeCalls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].method, "scheduleLocalNotification");
  EXPECT_EQ(calls[0].signature, "(Ljava/lang/String;FZII)V");
  EXPECT_EQ(calls[0].args, (HostChannel::Args{std::string("Back soon"), 259200.0f, false, 1, 1}));
  EXPECT_EQ(calls[0].answer, std::nullopt);
  EXPECT_EQ(calls[1].answer, RecordingHost::Answer{false});
  EXPECT_TRUE(host.takeCalls().empty());
}

}  // namespace
