/*
 * Checks the bridge between the game and its host in both directions. Outgoing, the static
 * AdControl and AppPlatform calls go through whichever channel HostBridge has installed, by a
 * method name and a signature in JNI form, and getters fall back to a default when no answer
 * comes. Incoming, the host's callbacks write saved values that the game reads back through
 * Helper, either directly or through a queue that the director empties on its next frame. The
 * recording host keeps calls until they are taken, so the tests take them before counting.
 */
#include <gmock/gmock.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "HostedTestBase.h"
#include "bridge/AdControl.h"
#include "bridge/AppPlatform.h"
#include "bridge/HostBridge.h"
#include "bridge/QueuedCallbacks.h"
#include "services/GameCallbacks.h"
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
    // Taking the calls empties the record for the next case. The size check stops the test before
    // calls[0] is read from an empty list, and also catches a wrapper that calls the host twice.
    // toHomepage is expected to go out as toWebsite.
    auto calls = host->takeCalls();
    ASSERT_EQ(calls.size(), 1u) << c.method;
    EXPECT_EQ(calls[0].method, c.method);
    EXPECT_EQ(calls[0].signature, c.signature) << c.method;
  }
}

TEST(HostSignatureTest, ReadsTheSignaturesHostMethodsCanHaveAndRefusesOthers) {
  using T = HostSignature::Type;
  struct Case {
    const char* text;
    bool valid;
    std::vector<T> parameters;
    T result;
  } cases[] = {
      {"()V", true, {}, T::Void},
      {"(Z)V", true, {T::Boolean}, T::Void},
      {"()F", true, {}, T::Float},
      {"(Ljava/lang/String;)Ljava/lang/String;", true, {T::String}, T::String},
      {"(Ljava/lang/String;FZII)V",
       true,
       {T::String, T::Float, T::Boolean, T::Int, T::Int},
       T::Void},
      {"", false, {}, T::Void},
      {"V", false, {}, T::Void},
      {"()", false, {}, T::Void},
      {"(V)V", false, {}, T::Void},
      {"()I", false, {}, T::Void},
      {"()VV", false, {}, T::Void},
      {"(Ljava/lang/Strin;)V", false, {}, T::Void},
      {"(Ljava/lang/String)V", false, {}, T::Void},
      {"(J)V", false, {}, T::Void},
      {"(ZZZZZZ)V", false, {}, T::Void},
      {"(Z", false, {}, T::Void},
  };
  for (const Case& c : cases) {
    HostSignature sig(c.text);
    ASSERT_EQ(sig.valid(), c.valid) << c.text;
    if (!c.valid) continue;
    std::vector<T> parameters;
    for (std::size_t i = 0; i < sig.parameterCount(); ++i) parameters.push_back(sig.parameter(i));
    EXPECT_EQ(parameters, c.parameters) << c.text;
    EXPECT_EQ(sig.result(), c.result) << c.text;
  }
}

TEST_F(BridgeTest, AMissingMethodGivesItsDefault) {
  // No answer is set yet, so each getter gives its own fallback: false, 0 or an empty text, but 1
  // for the scale factor.
  EXPECT_FALSE(AdControl::canShowRewardAd());
  EXPECT_EQ(AdControl::getFooterAdHeight(), 0);
  EXPECT_EQ(AppPlatform::getScaleFactor(), 1.0f);
  EXPECT_EQ(AppPlatform::getUserCountry(), "");
  EXPECT_EQ(AppPlatform::getSafeareaBottomY(), 0);
  host->answer("getUserCountry", "DE");
  host->answer("canShowRewardAd", "true");
  EXPECT_EQ(AppPlatform::getUserCountry(), "DE");
  EXPECT_TRUE(AdControl::canShowRewardAd());
  // The getters above were recorded too; they are cleared so that an empty list shows
  // registerRemoteNotification calls no host method.
  host->takeCalls();
  AppPlatform::registerRemoteNotification();
  EXPECT_TRUE(host->takeCalls().empty());
}

TEST_F(BridgeTest, CallsGoToTheInstalledChannelAndToNoneOnceItIsRemoved) {
  RecordingHost other;
  other.answer("getUserCountry", "FR");
  HostBridge::install(other);
  EXPECT_EQ(AppPlatform::getUserCountry(), "FR");
  // Removing a channel that is not installed leaves the installed one.
  HostBridge::remove(*host);
  AdControl::showFooterAd();
  // Two calls, getUserCountry and showFooterAd: the second proves that removing the fixture's host
  // did not cut this one off.
  EXPECT_EQ(other.takeCalls().size(), 2u);
  HostBridge::remove(other);
  EXPECT_EQ(AppPlatform::getUserCountry(), "");
  EXPECT_EQ(AppPlatform::getScaleFactor(), 1.0f);
  EXPECT_TRUE(other.takeCalls().empty());
  // The fixture's host is not put back when the second one goes: with no channel, calls are
  // dropped and getters give their defaults.
  EXPECT_TRUE(host->takeCalls().empty());
}

TEST_F(BridgeTest, TheHostsCallbacksOnlyRecordSavedValues) {
  GameCallbacks callbacks;
  // The emoji takes four bytes in UTF-8, so the name also shows that text beyond the basic plane
  // is kept whole.
  callbacks.processRemoteConfig(2, "Drops 😀");
  callbacks.finishMovieAd();
  callbacks.interstitialAdShown();
  EXPECT_EQ(Helper::getNewAppName(), "Drops 😀");
  EXPECT_TRUE(Helper::getMovieSuccess());
  EXPECT_FALSE(Helper::canShowInterstitialAdByTime());
  // The reward clears the host's pop-up flag and tells analytics.
  EXPECT_TRUE(Helper::checkAndGiveMovieReward());
  // Nothing was taken earlier in this test, so just two calls, both from the reward, means the
  // three callbacks called nothing on the host themselves.
  auto calls = host->takeCalls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].method, "clearIsPopupShownKeep");
  EXPECT_EQ(calls[1].method, "logEventCustom");
  EXPECT_EQ(std::get<std::string>(calls[1].args[0]), "rw_call_charas");
}

TEST_F(BridgeTest, CallbacksFromTheHostsThreadsReachTheSaveOnTheGameThreadAtTheNextFrame) {
  engine::Director* d = engine::Director::getInstance();
  GameCallbacks game;
  QueuedCallbacks queued(game, d->getMainThreadQueue());
  // Joined at once, so all three callbacks have been queued before the checks and only the frame
  // is still missing.
  std::thread([&] {
    queued.processRemoteConfig(2, "Drops");
    queued.finishMovieAd();
    queued.interstitialAdShown();
  }).join();
  // Nothing is saved until the game's next frame.
  EXPECT_EQ(Helper::getNewAppName(), "-");
  EXPECT_FALSE(Helper::getMovieSuccess());
  EXPECT_TRUE(Helper::canShowInterstitialAdByTime());
  d->tick(1.0f / 60);
  EXPECT_EQ(Helper::getNewAppName(), "Drops");
  EXPECT_TRUE(Helper::getMovieSuccess());
  EXPECT_FALSE(Helper::canShowInterstitialAdByTime());

  // Several threads at once while frames go on, each ending on its own name.
  constexpr int kThreads = 4, kEach = 100;
  std::atomic<int> finished{0};
  std::vector<std::thread> hosts;
  for (int t = 0; t < kThreads; ++t) {
    // The thread's number is copied because the loop changes it; the rest is shared by reference
    // and outlives the threads, which are joined below.
    hosts.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) {
        queued.processRemoteConfig(2, "app " + std::to_string(t) + "-" + std::to_string(i));
        queued.finishMovieAd();
        queued.interstitialAdShown();
      }
      // Raised after the thread's last callback is queued, not after it has run.
      ++finished;
    });
  }
  while (finished.load() < kThreads) {
    d->tick(1.0f / 60);
    // The game reads the same values between the callbacks. It takes no
    // reward: one taken after the last callback ran would leave nothing for
    // the check below to find.
    Helper::getMovieSuccess();
    Helper::getNewAppName();
  }
  for (std::thread& h : hosts) h.join();
  // Callbacks queued after the loop's last frame are still waiting, so one more frame is needed
  // once every thread has ended.
  d->tick(1.0f / 60);
  // Which thread comes last is open, but each thread's callbacks keep their order, so the final
  // name is some thread's last, such as app 2-99. A lost or reordered callback could leave another
  // ending.
  EXPECT_THAT(Helper::getNewAppName(), testing::EndsWith("-" + std::to_string(kEach - 1)));
  EXPECT_TRUE(Helper::getMovieSuccess());
}

}  // namespace
