#include <functional>

#include "HostedTestBase.h"
#include "bridge/AdControl.h"
#include "bridge/AppPlatform.h"
#include "bridge/GameCallbacks.h"
#include "services/Helper.h"

namespace {

class BridgeTest : public HostedTestBase {};

TEST_F(BridgeTest, EveryHostMethodIsCalledByItsNameAndSignature) {
  struct Case {
    std::function<void()> call;
    const char* method;
    const char* signature;
  };
  const std::string s = "x";
  const Case cases[] = {
      {AdControl::prepareInitialize, "prepareInitialize", "()V"},
      {AdControl::doInitialize, "doInitialize", "()V"},
      {AdControl::setConsentForCOPPATrue, "setConsentForCOPPATrue", "()V"},
      {[] { AdControl::setConsentForGDPR(true); }, "setConsentForGDPR", "(Z)V"},
      {[] { AdControl::setConsentForCCPA(true); }, "setConsentForCCPA", "(Z)V"},
      {[] { AdControl::setConsentForOther(true); }, "setConsentForOther", "(Z)V"},
      {AdControl::getRemoteConfig, "getRemoteConfig", "()V"},
      {AdControl::showFooterAd, "showFooterAd", "()V"},
      {AdControl::hideFooterAd, "hideFooterAd", "()V"},
      {AdControl::retryLoadFooterAd, "retryLoadFooterAd", "()V"},
      {AdControl::loadRectangleAd, "loadRectangleAd", "()V"},
      {AdControl::showRectangleAd, "showRectangleAd", "()V"},
      {AdControl::hideRectangleAd, "hideRectangleAd", "()V"},
      {AdControl::loadBigBannerAd, "loadBigBannerAd", "()V"},
      {AdControl::showBigBannerAd, "showBigBannerAd", "()V"},
      {AdControl::hideBigBannerAd, "hideBigBannerAd", "()V"},
      {AdControl::retryLoadBigBannerAd, "retryLoadBigBannerAd", "()V"},
      {[] { AdControl::isRectangleAdShown(); }, "isRectangleAdShown", "()Z"},
      {[] { AdControl::getFooterAdHeight(); }, "getFooterAdHeight", "()F"},
      {AdControl::showInterstitialAd, "showInterstitialAd", "()V"},
      {AdControl::showRewardAd, "showRewardAd", "()V"},
      {AdControl::retryLoadRewardAd, "retryLoadRewardAd", "()V"},
      {AdControl::clearIsPopupShownKeep, "clearIsPopupShownKeep", "()V"},
      {[] { AdControl::canShowRewardAd(); }, "canShowRewardAd", "()Z"},
      {[] { AdControl::existPopupAd(); }, "existPopupAd", "()Z"},
      {[&] { AppPlatform::logEventCustom(s); }, "logEventCustom", "(Ljava/lang/String;)V"},
      {[] { AppPlatform::getAnalyticsInstanceId(); }, "getAnalyticsInstanceId",
       "()Ljava/lang/String;"},
      {[] { AppPlatform::getUserTimeZone(); }, "getUserTimeZone", "()Ljava/lang/String;"},
      {[] { AppPlatform::getUserCountry(); }, "getUserCountry", "()Ljava/lang/String;"},
      {[] { AppPlatform::getAppVersion(); }, "getAppVersion", "()Ljava/lang/String;"},
      {[] { AppPlatform::getOsVersionStr(); }, "getOsVersionStr", "()Ljava/lang/String;"},
      {[] { AppPlatform::getDeviceName(); }, "getDeviceName", "()Ljava/lang/String;"},
      {[] { AppPlatform::getScaleFactor(); }, "getScaleFactor", "()F"},
      {[&] { AppPlatform::toWebsite(s); }, "toWebsite", "(Ljava/lang/String;)V"},
      {[&] { AppPlatform::toApp(s); }, "toApp", "(Ljava/lang/String;)V"},
      {[&] { AppPlatform::toStore(s); }, "toStore", "(Ljava/lang/String;)V"},
      {[&] { AppPlatform::isAlreadyInstalled(s); }, "isAlreadyInstalled", "(Ljava/lang/String;)Z"},
      {[&] { AppPlatform::scheduleLocalNotification(s, 1, false, 1, 1); },
       "scheduleLocalNotification", "(Ljava/lang/String;FZII)V"},
      {AppPlatform::unscheduleAllLocalNotification, "unscheduleAllLocalNotification", "()V"},
      {[&] { AppPlatform::composeMail(s, s, s); }, "composeMail",
       "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
      {[&] { AppPlatform::copyText(s, s); }, "copyText", "(Ljava/lang/String;Ljava/lang/String;)V"},
      {[&] { AppPlatform::commonShare(s, s); }, "commonShare",
       "(Ljava/lang/String;Ljava/lang/String;)V"},
      {[] { AppPlatform::getScreenshotSavePath(); }, "getScreenshotSavePath",
       "()Ljava/lang/String;"},
      {[&] { AppPlatform::savePicture(s); }, "savePicture",
       "(Ljava/lang/String;)Ljava/lang/String;"},
      {[] { AppPlatform::hasWriteExternalStoragePermission(); },
       "hasWriteExternalStoragePermission", "()Z"},
      {AppPlatform::exitApp, "exitApp", "()V"},
      {AppPlatform::toHomepage, "toWebsite", "(Ljava/lang/String;)V"},
  };
  for (const Case& c : cases) {
    c.call();
    auto calls = host->takeCalls();
    ASSERT_EQ(calls.size(), 1u) << c.method;
    EXPECT_EQ(calls[0].method, c.method);
    EXPECT_EQ(calls[0].signature, c.signature) << c.method;
  }
}

TEST_F(BridgeTest, AMissingMethodGivesItsDefault) {
  EXPECT_FALSE(AdControl::canShowRewardAd());
  EXPECT_EQ(AdControl::getFooterAdHeight(), 0);
  EXPECT_EQ(AppPlatform::getScaleFactor(), 1.0f);
  EXPECT_EQ(AppPlatform::getUserCountry(), "");
  EXPECT_EQ(AppPlatform::getSafeareaBottomY(), 0);
  host->answer("getUserCountry", "DE");
  host->answer("canShowRewardAd", "true");
  EXPECT_EQ(AppPlatform::getUserCountry(), "DE");
  EXPECT_TRUE(AdControl::canShowRewardAd());
  host->takeCalls();
  AppPlatform::registerRemoteNotification();
  EXPECT_TRUE(host->takeCalls().empty());
}

TEST_F(BridgeTest, TheHostsCallbacksOnlyRecordSavedValues) {
  GameCallbacks callbacks;
  callbacks.processRemoteConfig(2, "Drops 😀");
  callbacks.finishMovieAd();
  callbacks.interstitialAdShown();
  EXPECT_EQ(Helper::getNewAppName(), "Drops 😀");
  EXPECT_TRUE(Helper::getMovieSuccess());
  EXPECT_FALSE(Helper::canShowInterstitialAdByTime());
  // The reward clears the host's pop-up flag and tells analytics.
  EXPECT_TRUE(Helper::checkAndGiveMovieReward());
  auto calls = host->takeCalls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].method, "clearIsPopupShownKeep");
  EXPECT_EQ(calls[1].method, "logEventCustom");
  EXPECT_EQ(std::get<std::string>(calls[1].args[0]), "rw_call_charas");
}

}  // namespace
