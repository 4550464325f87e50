/*
 * Runs the game behind the script commands and the window, with a host chosen at construction. The
 * constructor builds that host and parks it in pendingHost_; launch() hands it to the AppDelegate,
 * and from then on the plain pointer recording_ or desktop_ is the way to reach it. One of the two
 * is set and the other stays null, and the methods branch on that: hostAnswer() and
 * hostCallsJson() need the recording host, while hostCall() works with either because it goes
 * straight to callbacks_.
 */
#include "GameApp.h"

#include <charconv>

#include "ScriptJson.h"
#include "app/AppDelegate.h"
#include "desktop/DesktopAdOverlay.h"
#include "desktop/DesktopDeviceInfo.h"
#include "desktop/DesktopHost.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "services/Helper.h"
#include "services/LocalizedString.h"
#include "testing/RecordingHost.h"
#ifdef __EMSCRIPTEN__
#include "web/WebBrowser.h"
#include "web/WebHost.h"
#endif

namespace {

// The desktop's ads advertise the sister apps of the game's own list, with
// the first line of the list page's greeting and its install caption.
std::vector<HouseAd> houseAds() {
  std::string greeting = LocalizedString("OtherGamesCoinPresent", "the sister apps' greeting");
  // A greeting without a line break is kept whole: find gives npos, and substr then runs to the
  // end.
  std::string line = greeting.substr(0, greeting.find('\n'));
  std::string action = LocalizedString("Install", "a sister app's install caption");
  std::vector<HouseAd> ads;
  // Indexes 0, 1 and 2 are read, so each entry of the list needs at least three strings.
  for (const std::vector<std::string>& app : Helper::getIconInfos())
    ads.push_back({app[0], app[1], line, action, app[2]});
  return ads;
}

}  // namespace

GameApp::GameApp(Host host, [[maybe_unused]] const std::string& remoteConfigPath)
    : queued_(callbacks_, engine::Director::getInstance()->getMainThreadQueue()) {
  if (host == Host::Recording) {
    auto recording = std::make_unique<RecordingHost>();
    // The pointer is taken before the host moves into pendingHost_ and later into the delegate.
    // desktop_ stays null on this path, so launch() adds no ad overlay.
    recording_ = recording.get();
    pendingHost_ = std::move(recording);
    return;
  }
#ifdef __EMSCRIPTEN__
  // A player in a browser gets the browser's host, whose desktop part keeps
  // the simulated ads and notices drawn over the game; a page cannot quit.
  engine::Application::setPlatformName("Web");
  auto web = std::make_unique<WebHost>();
  engine::Director::getInstance()->getFileUtils().setArrivalCheck(WebBrowser::assetsArrived);
  // desktop_ points at a part inside the web host, so it is valid only as long as that host lives.
  desktop_ = &web->desktop();
  desktop_->setCallbacks(&queued_);
  pendingHost_ = std::move(web);
#else
  // Support mails name the system the player is on.
  engine::Application::setPlatformName(DesktopDeviceInfo::systemName());
  DesktopHostSettings settings;
  settings.remoteConfigPath = remoteConfigPath;
  // This only raises a flag; the code that runs the app reads it through quitRequested(). The
  // lambda holds this, so the GameApp must stay at its address while the host lives.
  settings.quit = [this] { quit_ = true; };
  if (host == Host::Demo) {
    settings.openUrl = [](const std::string& address) {
      engine::logLine("links: the demo starts no programs (" + address + ")");
      // Returning true tells the caller that the link was opened, so the demo plays on as after a
      // real one.
      return true;
    };
  }
  auto desktop = std::make_unique<DesktopHost>(std::move(settings));
  desktop_ = desktop.get();
  desktop_->setCallbacks(&queued_);
  pendingHost_ = std::move(desktop);
#endif
}

std::unique_ptr<GameApp> GameApp::forMode(const Options& options) {
  // Every mode other than Script and Headless falls through to the desktop host.
  Host host = options.mode == Options::Mode::Script     ? Host::Recording
              : options.mode == Options::Mode::Headless ? Host::Demo
                                                        : Host::Desktop;
  return std::make_unique<GameApp>(host, options.remoteConfigPath);
}

GameApp::~GameApp() {
  // The delegate goes first: it shuts the audio down while the engine stands.
  delegate_.reset();
}

bool GameApp::launch(std::string& error) {
  // Moving the host out below leaves pendingHost_ null, which marks the launch as used. A launch
  // that failed therefore cannot be tried again on the same object.
  if (!pendingHost_) {
    error = "the game was launched already";
    return false;
  }
  delegate_ = std::make_unique<AppDelegate>(std::move(pendingHost_));
  if (desktop_) {
    // The overlay is in place before the delegate starts the game. houseAds is passed as a
    // function, not as a finished list.
    engine::Director::getInstance()->setNotificationNode(DesktopAdOverlay::create(
        engine::Director::getInstance()->getResources(), desktop_->ads(), desktop_->notice(),
        houseAds, [host = desktop_](const std::string& storeId) { host->openStorePage(storeId); }));
  }
  if (!delegate_->applicationDidFinishLaunching()) {
    error = "the game did not start";
    return false;
  }
  return true;
}

bool GameApp::hostAnswer(const std::string& method, const std::string& value, std::string& error) {
  if (!recording_) {
    error = "the desktop host answers for itself";
    return false;
  }
  if (!recording_->answer(method, value)) {
    error = "no host method '" + method + "'";
    return false;
  }
  return true;
}

bool GameApp::hostCall(const std::string& method, const std::vector<std::string>& args,
                       std::string& error) {
  if (method == "processRemoteConfig") {
    int type = 0;
    // The number is parsed before the argument count is checked, so an empty string stands in when
    // there is no first argument. The reference keeps that temporary alive to the end of the
    // block.
    const std::string& t = args.empty() ? std::string() : args[0];
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), type);
    // The whole text has to be a number: "12x" parses as 12 but leaves end at the 'x', an empty
    // text sets ec, and so does a value too large for int. Checking the size here also makes
    // args[1] valid below.
    if (args.size() != 2 || ec != std::errc() || end != t.data() + t.size()) {
      error = "processRemoteConfig wants TYPE TEXT (TYPE a whole number)";
      return false;
    }
    callbacks_.processRemoteConfig(type, args[1]);
    return true;
  }
  if (method == "finishMovieAd" || method == "interstitialAdShown") {
    if (!args.empty()) {
      error = method + " takes no arguments";
      return false;
    }
    if (method == "finishMovieAd") {
      callbacks_.finishMovieAd();
    } else {
      callbacks_.interstitialAdShown();
    }
    return true;
  }
  error = "unknown host callback '" + method +
          "' (processRemoteConfig, finishMovieAd or interstitialAdShown)";
  return false;
}

namespace {

Json argJson(const HostChannel::Arg& arg) {
  if (const bool* b = std::get_if<bool>(&arg)) return *b;
  if (const int* i = std::get_if<int>(&arg)) return *i;
  if (const float* f = std::get_if<float>(&arg)) return ScriptJson::number(*f);
  return std::get<std::string>(arg);
}

Json answerJson(const std::optional<RecordingHost::Answer>& answer) {
  // A call without an answer and one answered with the empty alternative both print as null.
  if (!answer || std::holds_alternative<std::monostate>(*answer)) return nullptr;
  if (const bool* b = std::get_if<bool>(&*answer)) return *b;
  if (const float* f = std::get_if<float>(&*answer)) return ScriptJson::number(*f);
  return std::get<std::string>(*answer);
}

}  // namespace

bool GameApp::hostCallsJson(Json& out, std::string& error) {
  if (!recording_) {
    error = "the desktop host keeps no record of calls";
    return false;
  }
  // Starting from an empty array makes a query with no calls print [] and not null.
  out = Json::array();
  for (const RecordingHost::Call& call : recording_->takeCalls()) {
    Json args = Json::array();
    for (const auto& arg : call.args) args.push_back(argJson(arg));
    // Pairs that start with a string become one JSON object, and the ordered type keeps the keys
    // in the order written here.
    out.push_back({{"method", call.method},
                   {"signature", call.signature},
                   {"args", args},
                   {"answer", answerJson(call.answer)}});
  }
  return true;
}
