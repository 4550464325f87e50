#include <gtest/gtest.h>
#include <stdlib.h>

#include <ctime>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "LogCapture.h"
#include "TempFolder.h"
#include "desktop/DesktopAdOverlay.h"
#include "desktop/DesktopHost.h"
#include "engine/Director.h"
#include "support/RecordingCallbacks.h"

namespace {

const char* kVoid = "()V";
const char* kBool = "()Z";
const char* kString = "()Ljava/lang/String;";

using testing_support::RecordingCallbacks;

// A desktop host that reaches nothing outside the test: a recorded opener and
// clipboard, pictures and remote configuration in a temp folder, a set clock.
class DesktopHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DesktopHostSettings s;
    s.launch = [this](const std::vector<std::string>& argv) {
      launches.push_back(argv);
      return true;
    };
    s.setClipboardText = [this](const std::string& text) {
      clipboard.push_back(text);
      return clipboardWorks;
    };
    s.remoteConfigPath = (dir.path() / "remote.txt").string();
    s.picturesFolder = (dir.path() / "Pictures").string();
    s.now = [] {
      std::tm t{};
      t.tm_year = 2024 - 1900, t.tm_mon = 2, t.tm_mday = 5, t.tm_hour = 14, t.tm_min = 7,
      t.tm_sec = 9, t.tm_isdst = -1;
      return std::mktime(&t);
    };
    s.quit = [this] { ++quits; };
    host = std::make_unique<DesktopHost>(std::move(s));
    host->setCallbacks(&callbacks);
  }
  void TearDown() override { engine::Director::resetInstance(); }

  TempFolder dir;
  std::vector<std::vector<std::string>> launches;
  std::vector<std::string> clipboard;
  bool clipboardWorks = true;
  int quits = 0;
  RecordingCallbacks callbacks;
  std::unique_ptr<DesktopHost> host;
};

// Every host method the game calls, by its exact signature.
TEST_F(DesktopHostTest, EveryHostMethodAnswersByItsNameAndSignature) {
  const char* voids[][2] = {{"prepareInitialize", kVoid},
                            {"doInitialize", kVoid},
                            {"setConsentForCOPPATrue", kVoid},
                            {"getRemoteConfig", kVoid},
                            {"showFooterAd", kVoid},
                            {"hideFooterAd", kVoid},
                            {"retryLoadFooterAd", kVoid},
                            {"loadRectangleAd", kVoid},
                            {"showRectangleAd", kVoid},
                            {"hideRectangleAd", kVoid},
                            {"loadBigBannerAd", kVoid},
                            {"showBigBannerAd", kVoid},
                            {"hideBigBannerAd", kVoid},
                            {"retryLoadBigBannerAd", kVoid},
                            {"showInterstitialAd", kVoid},
                            {"showRewardAd", kVoid},
                            {"retryLoadRewardAd", kVoid},
                            {"clearIsPopupShownKeep", kVoid},
                            {"unscheduleAllLocalNotification", kVoid},
                            {"exitApp", kVoid}};
  for (auto& m : voids) EXPECT_TRUE(host->callVoid(m[0], m[1], {})) << m[0];
  for (const char* m : {"setConsentForGDPR", "setConsentForCCPA", "setConsentForOther"})
    EXPECT_TRUE(host->callVoid(m, "(Z)V", {true})) << m;
  for (const char* m : {"logEventCustom", "toWebsite", "toApp", "toStore"})
    EXPECT_TRUE(host->callVoid(m, "(Ljava/lang/String;)V", {std::string("x")})) << m;
  EXPECT_TRUE(host->callVoid("scheduleLocalNotification", "(Ljava/lang/String;FZII)V",
                             {std::string("t"), 1.0f, false, 1, 1}));
  EXPECT_TRUE(host->callVoid("composeMail",
                             "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                             {std::string("a@b.example"), std::string("s"), std::string("b")}));
  for (const char* m : {"copyText", "commonShare"})
    EXPECT_TRUE(host->callVoid(m, "(Ljava/lang/String;Ljava/lang/String;)V",
                               {std::string("t"), std::string("")}))
        << m;
  for (const char* m : {"isRectangleAdShown", "canShowRewardAd", "existPopupAd",
                        "hasWriteExternalStoragePermission"})
    EXPECT_TRUE(host->callBool(m, kBool, {}).has_value()) << m;
  EXPECT_TRUE(host->callBool("isAlreadyInstalled", "(Ljava/lang/String;)Z", {std::string("p")}));
  EXPECT_EQ(host->callFloat("getScaleFactor", "()F", {}), 1.0f);
  EXPECT_TRUE(host->callFloat("getFooterAdHeight", "()F", {}).has_value());
  for (const char* m : {"getAnalyticsInstanceId", "getUserTimeZone", "getUserCountry",
                        "getAppVersion", "getOsVersionStr", "getDeviceName"})
    EXPECT_NE(host->callString(m, kString, {}).value_or(""), "") << m;
  EXPECT_TRUE(host->callString("savePicture", "(Ljava/lang/String;)Ljava/lang/String;",
                               {std::string("/nonexistent.png")})
                  .has_value());
  EXPECT_EQ(quits, 1);
}

TEST_F(DesktopHostTest, AnUnknownMethodOrAnyMismatchAnswersNothingAndDoesNothing) {
  LogCapture log;
  EXPECT_FALSE(host->callVoid("vibrate", kVoid, {}));
  EXPECT_FALSE(host->callVoid("exitApp", "(Z)V", {true}));
  EXPECT_EQ(host->callBool("exitApp", kVoid, {}), std::nullopt);
  EXPECT_FALSE(host->callVoid("toWebsite", "(Ljava/lang/String;)V", {5}));
  EXPECT_EQ(host->callString("getAppVersion", "()Z", {}), std::nullopt);
  EXPECT_EQ(quits, 0);
  EXPECT_TRUE(launches.empty());
  EXPECT_EQ(log.lines.size(), 5u);
}

TEST_F(DesktopHostTest, DeviceFactsComeFromTheDesktop) {
  EXPECT_EQ(host->callString("getAppVersion", kString, {}), BROODY_TEST_VERSION);
  std::string id = host->callString("getAnalyticsInstanceId", kString, {}).value_or("");
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(DesktopHost().callString("getAnalyticsInstanceId", kString, {}), id);
  EXPECT_EQ(host->callBool("hasWriteExternalStoragePermission", kBool, {}), true);
}

TEST_F(DesktopHostTest, EachRemoteConfigRequestDeliversEveryLineOfTheFile) {
  dir.write("remote.txt", "# newest app\n1 org.broody.next\n2 app \xF0\x9F\x98\x80 name\nbad\n");
  {
    LogCapture log;
    host->callVoid("getRemoteConfig", kVoid, {});
    EXPECT_EQ(log.lines.size(), 1u);
  }
  host->callVoid("getRemoteConfig", kVoid, {});
  std::vector<std::pair<int, std::string>> once = {{1, "org.broody.next"},
                                                   {2, "app \xF0\x9F\x98\x80 name"}};
  ASSERT_EQ(callbacks.remoteConfig.size(), 4u);
  EXPECT_EQ(std::vector(callbacks.remoteConfig.begin(), callbacks.remoteConfig.begin() + 2), once);
  EXPECT_EQ(std::vector(callbacks.remoteConfig.begin() + 2, callbacks.remoteConfig.end()), once);
}

TEST_F(DesktopHostTest, RemindersStayPendingUntilCancelled) {
  for (int id = 1; id <= 2; ++id)
    host->callVoid("scheduleLocalNotification", "(Ljava/lang/String;FZII)V",
                   {std::string("Come back"), 259200.0f * id, false, 1, id});
  ASSERT_EQ(host->pendingReminders().size(), 2u);
  EXPECT_EQ(host->pendingReminders()[1], (LocalReminder{"Come back", 518400.0f, false, 1, 2}));
  host->callVoid("unscheduleAllLocalNotification", kVoid, {});
  EXPECT_TRUE(host->pendingReminders().empty());
}

TEST_F(DesktopHostTest, ScreenshotsCapturedAtTheSavePathAreSavedUnderNewNamesNeverOverwritten) {
  const char* previous = std::getenv("XDG_CACHE_HOME");
  std::string kept = previous ? previous : "";
  setenv("XDG_CACHE_HOME", (dir.path() / "cache").c_str(), 1);
  std::string shot = host->callString("getScreenshotSavePath", kString, {}).value_or("");
  if (previous)
    setenv("XDG_CACHE_HOME", kept.c_str(), 1);
  else
    unsetenv("XDG_CACHE_HOME");
  EXPECT_EQ(shot, (dir.path() / "cache" / "broody" / "screenshot.png").string());

  const char* sig = "(Ljava/lang/String;)Ljava/lang/String;";
  std::filesystem::path pictures = dir.path() / "Pictures";
  std::vector<std::string> saved;
  for (const char* content : {"first", "second", "third"}) {
    std::ofstream(shot, std::ios::binary) << content;
    saved.push_back(host->callString("savePicture", sig, {shot}).value_or(""));
  }
  EXPECT_EQ(saved,
            (std::vector<std::string>{(pictures / "broody-20240305-140709.png").string(),
                                      (pictures / "broody-20240305-140709-2.png").string(),
                                      (pictures / "broody-20240305-140709-3.png").string()}));
  EXPECT_EQ(TempFolder::read(saved[0]), "first");
  EXPECT_EQ(TempFolder::read(saved[2]), "third");

  LogCapture log;
  EXPECT_EQ(host->callString("savePicture", sig, {(dir.path() / "none.png").string()}), "");
  EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(DesktopHostTest, CopiedAndSharedTextGoesToTheClipboardOrIsLoggedWithoutOne) {
  host->callVoid("copyText", "(Ljava/lang/String;Ljava/lang/String;)V",
                 {std::string("https://broody.example/share/"), std::string("Copied")});
  host->callVoid("commonShare", "(Ljava/lang/String;Ljava/lang/String;)V",
                 {std::string("Play with me"), std::string("/tmp/p.png")});
  EXPECT_EQ(clipboard, (std::vector<std::string>{"https://broody.example/share/", "Play with me"}));

  clipboardWorks = false;
  LogCapture log;
  EXPECT_TRUE(host->callVoid("commonShare", "(Ljava/lang/String;Ljava/lang/String;)V",
                             {std::string("again"), std::string("")}));
  EXPECT_EQ(log.lines.size(), 2u);  // what would be shared, and the missing clipboard
}

// The overlay runs as the director's notification node, so the frames of the
// game drive the ads' clock.
TEST_F(DesktopHostTest, TheRewardedMovieLoadsPlaysItsCountdownAndThenRewards) {
  engine::Director* director = engine::Director::getInstance();
  auto node = DesktopAdOverlay::create(host->ads());
  DesktopAdOverlay* overlay = node.get();
  director->setNotificationNode(std::move(node));
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) director->tick(0.25f);
  };
  host->callVoid("doInitialize", kVoid, {});
  EXPECT_EQ(host->callBool("canShowRewardAd", kBool, {}), false);
  host->callVoid("showRewardAd", kVoid, {});
  EXPECT_EQ(host->callBool("existPopupAd", kBool, {}), false);
  frames(8);  // the simulated load
  ASSERT_EQ(host->callBool("canShowRewardAd", kBool, {}), true);

  host->callVoid("showRewardAd", kVoid, {});
  EXPECT_EQ(host->callBool("canShowRewardAd", kBool, {}), false);
  EXPECT_EQ(host->callBool("existPopupAd", kBool, {}), true);
  frames(11);
  EXPECT_TRUE(overlay->movie()->isVisible());
  EXPECT_EQ(callbacks.movies, 0);
  frames(1);
  EXPECT_EQ(callbacks.movies, 1);
  EXPECT_FALSE(overlay->movie()->isVisible());
  frames(20);
  EXPECT_EQ(callbacks.movies, 1);

  // The finished movie stays "kept" until the game has granted the reward.
  EXPECT_EQ(host->callBool("existPopupAd", kBool, {}), true);
  host->callVoid("clearIsPopupShownKeep", kVoid, {});
  EXPECT_EQ(host->callBool("existPopupAd", kBool, {}), false);
  EXPECT_EQ(host->callBool("canShowRewardAd", kBool, {}), true);
}

TEST_F(DesktopHostTest, AnInterstitialReportsItselfShownAtOnceButNeverOverTheMovie) {
  host->callVoid("showInterstitialAd", kVoid, {});
  EXPECT_EQ(callbacks.interstitials, 1);
  host->callVoid("clearIsPopupShownKeep", kVoid, {});

  host->callVoid("doInitialize", kVoid, {});
  host->ads().tick(AdSimulator::kRewardLoadSeconds);
  host->callVoid("showRewardAd", kVoid, {});
  host->callVoid("showInterstitialAd", kVoid, {});
  EXPECT_EQ(callbacks.interstitials, 1);
}

TEST_F(DesktopHostTest, TheFooterBannerScalesWithTheFrameAndTheOverlayShowsWhatIsShown) {
  engine::Director* director = engine::Director::getInstance();
  director->setFrameSize({1080, 1920});
  director->setDesignResolutionSize(640, 1136);
  EXPECT_FLOAT_EQ(host->callFloat("getFooterAdHeight", "()F", {}).value_or(0), 168.75f);

  auto node = DesktopAdOverlay::create(host->ads());
  DesktopAdOverlay* overlay = node.get();
  director->setNotificationNode(std::move(node));
  host->callVoid("showFooterAd", kVoid, {});
  host->callVoid("showRectangleAd", kVoid, {});  // not loaded yet: stays hidden
  director->tick(0.25f);
  EXPECT_TRUE(overlay->footer()->isVisible());
  EXPECT_FLOAT_EQ(overlay->footer()->getContentSize().height, 100);
  EXPECT_FALSE(overlay->rectangle()->isVisible());

  host->callVoid("loadRectangleAd", kVoid, {});
  host->callVoid("showRectangleAd", kVoid, {});
  host->callVoid("hideFooterAd", kVoid, {});
  director->tick(0.25f);
  EXPECT_TRUE(overlay->rectangle()->isVisible());
  EXPECT_EQ(host->callBool("isRectangleAdShown", kBool, {}), true);
  EXPECT_FALSE(overlay->footer()->isVisible());
}

}  // namespace
