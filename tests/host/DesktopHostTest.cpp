/*
 * Calls a DesktopHost by method and argument list, then checks the typed answer and what the call
 * left behind: opened addresses, clipboard text, saved pictures, log lines, reminders and
 * callbacks. The fixture injects its own hooks, paths and clock through DesktopHostSettings, while
 * the picture folder tests use a host with default settings and steer it through environment
 * variables that are put back afterwards. Tests of notices and ads install a DesktopAdOverlay as
 * the director's notification node, so each director tick moves their time forward. Such an
 * overlay is built from the host's own ads and notice objects, so the director has to be reset
 * before the host goes away.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <ctime>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "LogCapture.h"
#include "TempFolder.h"
#include "desktop/DesktopAdOverlay.h"
#include "desktop/DesktopHost.h"
#include "engine/Director.h"
#include "support/HostAnswers.h"
#include "support/RecordingCallbacks.h"

namespace {

using testing_support::flag;
using testing_support::number;
using testing_support::ran;
using testing_support::RecordingCallbacks;
using testing_support::text;

// A desktop host that reaches nothing outside the test: a recorded opener and
// clipboard, pictures and remote configuration in a temp folder, a set clock.
class DesktopHostTest : public ::testing::Test {
 protected:
  // The hooks capture this and write into the fixture's members, so the host must not outlive the
  // fixture.
  void SetUp() override {
    DesktopHostSettings s;
    s.openUrl = [this](const std::string& address) {
      opens.push_back(address);
      return true;
    };
    // Records the text even when it then reports failure, so a test that clears clipboardWorks
    // still adds to clipboard.
    s.setClipboardText = [this](const std::string& text) {
      clipboard.push_back(text);
      return clipboardWorks;
    };
    s.remoteConfigPath = (dir.path() / "remote.txt").string();
    s.picturesFolder = (dir.path() / "Pictures").string();
    // The fixed moment is 5 March 2024, 14:07:09 local time: tm_year counts from 1900 and tm_mon
    // from 0, so 2 means March. A tm_isdst of -1 lets mktime work out daylight saving itself.
    // Saved pictures take their names from this clock, which is why a test can expect
    // broody-20240305-140709.png.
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
  // Runs before the fixture's members are destroyed, so an overlay held by the director goes while
  // the host's ads and notice still exist.
  void TearDown() override { engine::Director::resetInstance(); }

  TempFolder dir;
  std::vector<std::string> opens;
  std::vector<std::string> clipboard;
  // What the clipboard hook reports back; a test sets it to false to play a desktop without a
  // clipboard.
  bool clipboardWorks = true;
  int quits = 0;
  RecordingCallbacks callbacks;
  // Declared last so that it is destroyed first, while the callbacks, the recorded lists and the
  // temp folder it was given are still there.
  std::unique_ptr<DesktopHost> host;
};

// Arguments of the parameter types of a signature: a text, a number, a flag.
HostChannel::Args sampleArguments(const HostSignature& signature) {
  // The C++ type of each value matters, not just its number: the host refuses an int where the
  // signature has a float, so 1 and 1.0f are not interchangeable here.
  HostChannel::Args args;
  for (std::size_t i = 0; i < signature.parameterCount(); ++i) {
    switch (signature.parameter(i)) {
      case HostSignature::Type::Boolean:
        args.emplace_back(true);
        break;
      case HostSignature::Type::Int:
        args.emplace_back(1);
        break;
      case HostSignature::Type::Float:
        args.emplace_back(1.0f);
        break;
      case HostSignature::Type::String:
      case HostSignature::Type::Void:
        args.emplace_back(std::string("x"));
        break;
    }
  }
  return args;
}

// The variant alternative each result type answers with.
std::size_t answerIndex(HostSignature::Type result) {
  // The index is the position in the answer variant: int 0, bool 1, float 2, text 3. A method
  // without a result also answers with the int alternative, so Void shares index 0 with Int.
  switch (result) {
    case HostSignature::Type::Boolean:
      return 1;
    case HostSignature::Type::Float:
      return 2;
    case HostSignature::Type::String:
      return 3;
    case HostSignature::Type::Void:
    case HostSignature::Type::Int:
      break;
  }
  return 0;
}

// Walks the whole method table, so a row added there without a matching handler in the host fails
// here under its own name.
TEST_F(DesktopHostTest, EveryHostMethodAnswersWithItsResultType) {
  for (const HostMethods::Row& row : HostMethods::kTable) {
    EXPECT_TRUE(host->handles(row.method)) << row.name;
    std::optional<HostChannel::Answer> answer =
        host->call(row.method, sampleArguments(row.signature));
    // Stops the test on a missing answer, because the next line dereferences it.
    ASSERT_TRUE(answer.has_value()) << row.name;
    EXPECT_EQ(answer->index(), answerIndex(row.signature.result())) << row.name;
  }
  EXPECT_EQ(number(host->call(HostMethod::getScaleFactor, {})), 1.0f);
  for (HostMethod m :
       {HostMethod::getAnalyticsInstanceId, HostMethod::getUserTimeZone, HostMethod::getUserCountry,
        HostMethod::getAppVersion, HostMethod::getOsVersionStr, HostMethod::getDeviceName})
    EXPECT_NE(text(host->call(m, {})).value_or(""), "") << HostMethods::row(m).name;
  // The loop above really ran the quitting method too; the injected hook counts it instead of
  // ending the test program.
  EXPECT_EQ(quits, 1);
}

// Covers three kinds of misfit: one argument too many, a wrong type and a missing argument. A
// refused call gives nullopt, which differs from the answer of a method without a result, and must
// leave no side effect.
TEST_F(DesktopHostTest, ArgumentsThatDoNotFitTheSignatureAnswerNothingAndDoNothing) {
  EXPECT_EQ(host->call(HostMethod::exitApp, {true}), std::nullopt);
  EXPECT_EQ(host->call(HostMethod::toWebsite, {5}), std::nullopt);
  EXPECT_EQ(host->call(HostMethod::toWebsite, {}), std::nullopt);
  EXPECT_EQ(host->call(HostMethod::scheduleLocalNotification,
                       {std::string("t"), 1, false, 1, 1}),  // an int where a float goes
            std::nullopt);
  EXPECT_EQ(quits, 0);
  EXPECT_TRUE(opens.empty());
  EXPECT_TRUE(host->pendingReminders().empty());
}

// The game asks to load banners again after every hide; house ads are
// always loaded, and the log says so once for each kind, not each time.
TEST_F(DesktopHostTest, RepeatedLoadsOfHouseAdsAreLoggedOnce) {
  LogCapture log;
  for (int i = 0; i < 5; ++i)
    for (HostMethod m : {HostMethod::loadBigBannerAd, HostMethod::retryLoadBigBannerAd,
                         HostMethod::retryLoadFooterAd, HostMethod::loadRectangleAd})
      host->call(m, {});
  // Five rounds of four methods make 20 calls but four lines, one for each method.
  EXPECT_EQ(log.lines.size(), 4u);
}

TEST_F(DesktopHostTest, DeviceFactsComeFromTheDesktop) {
  EXPECT_EQ(text(host->call(HostMethod::getAppVersion, {})), BROODY_TEST_VERSION);
  std::string id = text(host->call(HostMethod::getAnalyticsInstanceId, {})).value_or("");
  EXPECT_EQ(id.size(), 32u);
  // A second host, built with default settings, gives the same identifier, so it does not depend
  // on the instance or on the fixture's settings.
  EXPECT_EQ(text(DesktopHost().call(HostMethod::getAnalyticsInstanceId, {})), id);
  EXPECT_EQ(flag(host->call(HostMethod::hasWriteExternalStoragePermission, {})), true);
}

TEST_F(DesktopHostTest, EachRemoteConfigRequestDeliversEveryLineOfTheFile) {
  // Holds a comment, two good entries and a line without a number; two entries are delivered. The
  // escaped bytes form one four-byte UTF-8 character, which must arrive unchanged, and the spaces
  // inside the second name must survive as well.
  dir.write("remote.txt", "# newest app\n1 org.broody.next\n2 app \xF0\x9F\x98\x80 name\nbad\n");
  {
    LogCapture log;
    host->call(HostMethod::getRemoteConfig, {});
    EXPECT_EQ(log.lines.size(), 1u);
  }
  // Asking again delivers both entries again, so the callbacks hold four in total: the first pair
  // and the second pair are equal and in file order.
  host->call(HostMethod::getRemoteConfig, {});
  std::vector<std::pair<int, std::string>> once = {{1, "org.broody.next"},
                                                   {2, "app \xF0\x9F\x98\x80 name"}};
  ASSERT_EQ(callbacks.remoteConfig.size(), 4u);
  EXPECT_EQ(std::vector(callbacks.remoteConfig.begin(), callbacks.remoteConfig.begin() + 2), once);
  EXPECT_EQ(std::vector(callbacks.remoteConfig.begin() + 2, callbacks.remoteConfig.end()), once);
}

TEST_F(DesktopHostTest, RemindersStayPendingUntilCancelled) {
  for (int id = 1; id <= 2; ++id)
    host->call(HostMethod::scheduleLocalNotification,
               {std::string("Come back"), 259200.0f * id, false, 1, id});
  ASSERT_EQ(host->pendingReminders().size(), 2u);
  // The second reminder's delay is 259200 * 2 = 518400 seconds. The extra parentheses keep the
  // macro from splitting the braces at their commas.
  EXPECT_EQ(host->pendingReminders()[1], (LocalReminder{"Come back", 518400.0f, false, 1, 2}));
  host->call(HostMethod::unscheduleAllLocalNotification, {});
  EXPECT_TRUE(host->pendingReminders().empty());
}

TEST_F(DesktopHostTest, ScreenshotsCapturedAtTheSavePathAreSavedUnderNewNamesNeverOverwritten) {
  const char* previous = std::getenv("XDG_CACHE_HOME");
  // Copied into a string at once, since the pointer from getenv may stop being valid after setenv.
  std::string kept = previous ? previous : "";
  setenv("XDG_CACHE_HOME", (dir.path() / "cache").c_str(), 1);
  std::string shot = text(host->call(HostMethod::getScreenshotSavePath, {})).value_or("");
  // The old value goes back before the first check, so a failing check cannot leave the changed
  // variable to later tests.
  if (previous)
    setenv("XDG_CACHE_HOME", kept.c_str(), 1);
  else
    unsetenv("XDG_CACHE_HOME");
  EXPECT_EQ(shot, (dir.path() / "cache" / "broody" / "screenshot.png").string());

  std::filesystem::path pictures = dir.path() / "Pictures";
  std::vector<std::string> saved;
  for (const char* content : {"first", "second", "third"}) {
    // An ofstream makes no folders, so this depends on the host having created the cache folder
    // when it gave the path. The temporary stream closes at the end of the statement, so the
    // content is on disk before savePicture reads it.
    std::ofstream(shot, std::ios::binary) << content;
    saved.push_back(text(host->call(HostMethod::savePicture, {shot})).value_or(""));
  }
  // The clock stands still, so all three pictures want the same name; the second and third get -2
  // and -3 instead of replacing the first.
  EXPECT_EQ(saved,
            (std::vector<std::string>{(pictures / "broody-20240305-140709.png").string(),
                                      (pictures / "broody-20240305-140709-2.png").string(),
                                      (pictures / "broody-20240305-140709-3.png").string()}));
  EXPECT_EQ(TempFolder::read(saved[0]), "first");
  EXPECT_EQ(TempFolder::read(saved[2]), "third");

  LogCapture log;
  // A source file that does not exist gives an empty text, not a missing answer, and one log line.
  EXPECT_EQ(text(host->call(HostMethod::savePicture, {(dir.path() / "none.png").string()})), "");
  EXPECT_EQ(log.lines.size(), 1u);
}

// Sets environment variables for its lifetime and puts the old values back.
class ScopedEnvironment {
 public:
  ~ScopedEnvironment() {
    // Goes backwards so that a variable set several times ends at its oldest value. If A was x,
    // then set to y and to z, the list holds x, y; undoing y first and x last leaves x.
    for (auto it = kept_.rbegin(); it != kept_.rend(); ++it) {
      if (it->second)
        setenv(it->first.c_str(), it->second->c_str(), 1);
      else
        unsetenv(it->first.c_str());
    }
  }
  // An empty value unsets the variable.
  void set(const std::string& name, const std::string& value) {
    const char* old = std::getenv(name.c_str());
    // Keeps nullopt for a variable that was not set, so that it is unset again rather than left as
    // an empty text.
    kept_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    if (value.empty())
      unsetenv(name.c_str());
    else
      setenv(name.c_str(), value.c_str(), 1);
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> kept_;
};

// A desktop host with the default pictures folder, in a home of its own.
struct HomeHost {
  // The host member is built before this body runs, so it still sees the real environment at
  // construction. The tests therefore rely on the host looking up its folders at each call, which
  // also lets them change variables between two saves.
  explicit HomeHost(const TempFolder& dir) : home(dir.path() / "home") {
    std::filesystem::create_directories(home / ".config");
    env.set("HOME", home.string());
    // Unsets the user's own XDG settings, so that the defaults under the temporary home apply.
    env.set("XDG_CONFIG_HOME", "");
    env.set("XDG_PICTURES_DIR", "");
    env.set("XDG_CACHE_HOME", "");
  }
  void userDirs(const std::string& text) const {
    std::ofstream(home / ".config" / "user-dirs.dirs", std::ios::binary) << text;
  }
  // Captures a picture with this content and saves it.
  std::string save(const std::string& content) {
    std::string shot = text(host.call(HostMethod::getScreenshotSavePath, {})).value_or("");
    std::ofstream(shot, std::ios::binary) << content;
    // The "?" stands for no answer at all, so it cannot be mistaken for the empty text of a failed
    // save.
    return text(host.call(HostMethod::savePicture, {shot})).value_or("?");
  }

  std::filesystem::path home;
  ScopedEnvironment env;
  DesktopHost host;
};

TEST(DesktopHostPictures, APictureLandsInTheFolderUserDirsNamesAndNeverOverwritesAnother) {
  TempFolder dir;
  HomeHost h(dir);
  // The file also has a comment and another folder's entry, which must be passed over, and $HOME
  // must be expanded to the temporary home. Bilder does not exist yet, so the host has to create
  // it.
  h.userDirs(
      "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
      "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
  std::string first = h.save("first");
  std::string second = h.save("second");
  EXPECT_EQ(std::filesystem::path(first).parent_path(), h.home / "Bilder");
  EXPECT_EQ(std::filesystem::path(second).parent_path(), h.home / "Bilder");
  EXPECT_NE(first, second);
  EXPECT_EQ(TempFolder::read(first), "first");
  EXPECT_EQ(TempFolder::read(second), "second");
}

TEST(DesktopHostPictures, TheFolderFollowsXdgConfigHomeThenTheEnvironmentThenPictures) {
  TempFolder dir;
  HomeHost h(dir);
  std::filesystem::path config = dir.path() / "config";
  std::filesystem::create_directories(config);
  std::ofstream(config / "user-dirs.dirs")
      << "XDG_PICTURES_DIR=\"" << (dir.path() / "Elsewhere").string() << "\"\n";
  // A decoy: this file would be picked if the host ignored XDG_CONFIG_HOME.
  h.userDirs("XDG_PICTURES_DIR=\"$HOME/NotThisOne\"\n");
  h.env.set("XDG_CONFIG_HOME", config.string());
  EXPECT_EQ(std::filesystem::path(h.save("a")).parent_path(), dir.path() / "Elsewhere");

  // No file names it: the environment's variable, then ~/Pictures.
  h.env.set("XDG_CONFIG_HOME", (dir.path() / "none").string());
  // The config folder "none" has no user-dirs.dirs. The decoy under ~/.config still exists, yet it
  // must not be used, because XDG_CONFIG_HOME is set and replaces that place.
  h.env.set("XDG_PICTURES_DIR", (dir.path() / "FromEnvironment").string());
  EXPECT_EQ(std::filesystem::path(h.save("b")).parent_path(), dir.path() / "FromEnvironment");
  h.env.set("XDG_PICTURES_DIR", "");
  EXPECT_EQ(std::filesystem::path(h.save("c")).parent_path(), h.home / "Pictures");
}

TEST(DesktopHostPictures, AFolderThatCannotBeWrittenGivesAnEmptyAnswerAndTheReason) {
  TempFolder dir;
  HomeHost h(dir);
  // A file where a folder should be: not even root can make a folder in it.
  dir.write("home/blocked", "a file");
  h.userDirs("XDG_PICTURES_DIR=\"$HOME/blocked/Pictures\"\n");
  LogCapture log;
  EXPECT_EQ(h.save("picture"), "");
  // One line exactly, and the check must stop here if there is none, since the next one indexes
  // it.
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("blocked"), std::string::npos) << log.lines[0];
}

TEST_F(DesktopHostTest, CopiedAndSharedTextIsConfirmedByANoticeInTheOverlay) {
  engine::Director* director = engine::Director::getInstance();
  auto node = DesktopAdOverlay::create(engine::Director::getInstance()->getResources(), host->ads(),
                                       host->notice());
  // Taken before the move, because the director owns the node afterwards; the pointer is good
  // until the node is replaced or the director is reset.
  DesktopAdOverlay* overlay = node.get();
  director->setNotificationNode(std::move(node));
  EXPECT_FALSE(overlay->noticeBox()->isVisible());

  host->call(HostMethod::copyText, {std::string("https://broody.example/share/"),
                                    std::string("Copied to the clipboard!")});
  director->tick(0.25f);
  EXPECT_TRUE(overlay->noticeBox()->isVisible());
  EXPECT_EQ(overlay->noticeLabel()->getString(), "Copied to the clipboard!");

  host->call(HostMethod::commonShare,
             {std::string("Play with me"), std::string("/home/ana/Pictures/broody-1.png")});
  // The second notice is kSeconds - 0.5 old after this tick and still shows; the tick of 1 further
  // down brings it to kSeconds + 0.5, past its end.
  director->tick(DesktopNotice::kSeconds - 0.5f);
  EXPECT_TRUE(overlay->noticeBox()->isVisible());
  EXPECT_EQ(overlay->noticeLabel()->getString(),
            "Message copied to the clipboard\nPicture saved at /home/ana/Pictures/broody-1.png");
  // The box holds the whole text inside the canvas.
  engine::Size box = overlay->noticeBox()->getContentSize();
  EXPECT_GE(box.height, overlay->noticeLabel()->getContentSize().height);
  EXPECT_LE(box.width, director->getVisibleSize().width);
  director->tick(1);
  EXPECT_FALSE(overlay->noticeBox()->isVisible());

  clipboardWorks = false;
  host->call(HostMethod::commonShare, {std::string("again"), std::string("")});
  director->tick(0.25f);
  EXPECT_EQ(overlay->noticeLabel()->getString(), "No clipboard here: the text was not copied");
}

TEST_F(DesktopHostTest, CopiedAndSharedTextGoesToTheClipboardOrIsLoggedWithoutOne) {
  host->call(HostMethod::copyText,
             {std::string("https://broody.example/share/"), std::string("Copied")});
  host->call(HostMethod::commonShare, {std::string("Play with me"), std::string("/tmp/p.png")});
  // Sharing puts the message on the clipboard and not the picture's path.
  EXPECT_EQ(clipboard, (std::vector<std::string>{"https://broody.example/share/", "Play with me"}));

  clipboardWorks = false;
  LogCapture log;
  EXPECT_TRUE(ran(host->call(HostMethod::commonShare, {std::string("again"), std::string("")})));
  EXPECT_EQ(log.lines.size(), 2u);  // what would be shared, and the missing clipboard
}

// The overlay runs as the director's notification node, so the frames of the
// game drive the ads' clock.
TEST_F(DesktopHostTest, TheRewardedMovieLoadsPlaysItsCountdownAndThenRewards) {
  engine::Director* director = engine::Director::getInstance();
  auto node = DesktopAdOverlay::create(engine::Director::getInstance()->getResources(), host->ads(),
                                       host->notice());
  DesktopAdOverlay* overlay = node.get();
  director->setNotificationNode(std::move(node));
  // A frame is a quarter second, which a float holds exactly, so the sums below carry no rounding
  // error and the countdown ends on a definite frame.
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) director->tick(0.25f);
  };
  host->call(HostMethod::doInitialize, {});
  EXPECT_EQ(flag(host->call(HostMethod::canShowRewardAd, {})), false);
  // Asked for before the movie has loaded, so nothing opens and no popup is reported.
  host->call(HostMethod::showRewardAd, {});
  EXPECT_EQ(flag(host->call(HostMethod::existPopupAd, {})), false);
  frames(8);  // the simulated load
  ASSERT_EQ(flag(host->call(HostMethod::canShowRewardAd, {})), true);

  host->call(HostMethod::showRewardAd, {});
  EXPECT_EQ(flag(host->call(HostMethod::canShowRewardAd, {})), false);
  EXPECT_EQ(flag(host->call(HostMethod::existPopupAd, {})), true);
  // Eleven frames are 2.75 seconds and the movie still plays; the twelfth reaches 3 seconds,
  // closes it and rewards once. The 20 further frames check that the reward is not given again.
  frames(11);
  EXPECT_TRUE(overlay->movie()->isVisible());
  EXPECT_EQ(callbacks.movies, 0);
  frames(1);
  EXPECT_EQ(callbacks.movies, 1);
  EXPECT_FALSE(overlay->movie()->isVisible());
  frames(20);
  EXPECT_EQ(callbacks.movies, 1);

  // The finished movie stays "kept" until the game has granted the reward.
  EXPECT_EQ(flag(host->call(HostMethod::existPopupAd, {})), true);
  host->call(HostMethod::clearIsPopupShownKeep, {});
  EXPECT_EQ(flag(host->call(HostMethod::existPopupAd, {})), false);
  // Another movie is ready without a second doInitialize, after the 20 frames that ran since the
  // first one ended.
  EXPECT_EQ(flag(host->call(HostMethod::canShowRewardAd, {})), true);
}

TEST_F(DesktopHostTest, AnInterstitialReportsItselfShownAtOnceButNeverOverTheMovie) {
  host->call(HostMethod::showInterstitialAd, {});
  EXPECT_EQ(callbacks.interstitials, 1);
  // Clears the popup state the interstitial left, so that the second half starts fresh.
  host->call(HostMethod::clearIsPopupShownKeep, {});

  host->call(HostMethod::doInitialize, {});
  // Ticks the ads directly, since no overlay is installed here to pass the director's frames on.
  host->ads().tick(AdSimulator::kRewardLoadSeconds);
  host->call(HostMethod::showRewardAd, {});
  host->call(HostMethod::showInterstitialAd, {});
  // Still 1: the interstitial asked for during the movie was not reported as shown.
  EXPECT_EQ(callbacks.interstitials, 1);
}

TEST_F(DesktopHostTest, TheFooterBannerScalesWithTheFrameAndTheOverlayShowsWhatIsShown) {
  engine::Director* director = engine::Director::getInstance();
  director->setFrameSize({1080, 1920});
  director->setDesignResolutionSize(640, 1136);
  // The answer is in frame pixels: 1080 / 640 = 1.6875 pixels to a canvas unit, times the banner's
  // 100 units, gives 168.75. The overlay below measures the same banner in canvas units, hence 100
  // there.
  EXPECT_FLOAT_EQ(number(host->call(HostMethod::getFooterAdHeight, {})).value_or(0), 168.75f);

  auto node = DesktopAdOverlay::create(engine::Director::getInstance()->getResources(), host->ads(),
                                       host->notice());
  DesktopAdOverlay* overlay = node.get();
  director->setNotificationNode(std::move(node));
  host->call(HostMethod::showFooterAd, {});
  director->tick(0.25f);
  EXPECT_TRUE(overlay->footer()->isVisible());
  EXPECT_FLOAT_EQ(overlay->footer()->getContentSize().height, 100);
  EXPECT_FALSE(overlay->rectangle()->isVisible());

  // A house ad needs no loading: the rectangle shows as soon as it is asked for.
  host->call(HostMethod::showRectangleAd, {});
  host->call(HostMethod::hideFooterAd, {});
  director->tick(0.25f);
  EXPECT_TRUE(overlay->rectangle()->isVisible());
  EXPECT_EQ(flag(host->call(HostMethod::isRectangleAdShown, {})), true);
  EXPECT_FALSE(overlay->footer()->isVisible());
}

}  // namespace
