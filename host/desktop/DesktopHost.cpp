/*
 * Answers the game's host calls from a table of handlers indexed by method, which the constructor
 * fills and invoke looks up. The handlers pass the work on to the ad simulator, the link opener,
 * the clipboard, the picture folder or the device information, and wrap the result in an Answer,
 * empty where the method has no result. What the player should know goes to the notice, the rest
 * to the log. Remote configuration travels the other way, through the callbacks set from outside.
 */
#include "desktop/DesktopHost.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>

#include "desktop/DesktopDeviceInfo.h"
#include "desktop/PictureFolder.h"
#include "desktop/RemoteConfigFile.h"
#include "engine/Director.h"
#include "engine/Log.h"

#ifndef BROODY_VERSION
#error "BROODY_VERSION must name the app's version"
#endif

namespace {

constexpr const char* kNoClipboard = "No clipboard here: the text was not copied";
constexpr const char* kNoBrowser = "No browser here could open the link";
constexpr const char* kNoMail = "No mail program here could open the mail";

// The reference points into args and is valid as long as they are. std::get throws when the
// argument holds another type, so callers rely on arguments that fit the method's signature.
const std::string& text(const HostChannel::Args& args, size_t i) {
  return std::get<std::string>(args[i]);
}

// Made once per process, like an analytics library's install id.
const std::string& analyticsInstanceId() {
  // The static's initialiser runs at the first call; later calls return the same string, and a new
  // process makes a new id.
  static const std::string id = [] {
    std::mt19937_64 bits;
    try {
      std::random_device device;
      // Two 32-bit draws make one 64-bit seed. The cast comes before the shift, because shifting a
      // 32-bit value by 32 is undefined.
      bits.seed((static_cast<uint64_t>(device()) << 32) ^ device());
    } catch (const std::exception&) {
      // A random_device may throw when no entropy source is available; the clock mixed with the
      // process id then still tells two runs apart.
      bits.seed(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                static_cast<uint64_t>(getpid()));
    }
    // Two numbers of 16 hex digits and the terminating zero make 33. The zero padding keeps the id
    // at 32 characters even when a number is small.
    char hex[33];
    std::snprintf(hex, sizeof hex, "%016llx%016llx", static_cast<unsigned long long>(bits()),
                  static_cast<unsigned long long>(bits()));
    return std::string(hex);
  }();
  return id;
}

}  // namespace

// links_ reads the opener from settings_, not from the parameter, which has been moved from by
// then. This needs settings_ declared before links_. Many handlers capture this, so a copied or
// moved host would hold handlers that still act on the first one.
DesktopHost::DesktopHost(DesktopHostSettings settings)
    : settings_(std::move(settings)), links_(settings_.openUrl) {
  addMethods();
}

// The pointer is kept here and handed to the ad simulator, and the host does not own it: the
// object must outlive its use, or be replaced with null first.
void DesktopHost::setCallbacks(NativeCallbacks* callbacks) {
  callbacks_ = callbacks;
  ads_.setCallbacks(callbacks);
}

// A second handler for the same method replaces the first.
void DesktopHost::add(HostMethod method, Handler run) {
  handlers_[HostMethods::index(method)] = std::move(run);
}

bool DesktopHost::handles(HostMethod method) const {
  return static_cast<bool>(handlers_[HostMethods::index(method)]);
}

void DesktopHost::addMethods() {
  auto tell = [](std::string line) {
    // The closure owns its line, since the handler runs long after the call that made it.
    return [line = std::move(line)](const Args&) {
      engine::logLine(line);
      return Answer{};
    };
  };
  auto consent = [](const char* kind) {
    // This keeps the bare pointer, so kind must be a string literal or something else that lives
    // as long as the handler.
    return [kind](const Args& a) {
      engine::logLine(std::string("ads: consent for ") + kind + " " +
                      (std::get<bool>(a[0]) ? "given" : "withheld"));
      return Answer{};
    };
  };

  // Ad start and consent: the simulation needs no consent, it only tells.
  add(HostMethod::prepareInitialize, tell("ads: prepared"));
  add(HostMethod::doInitialize, [this](const Args&) {
    engine::logLine("ads: initialized (simulated)");
    ads_.initialize();
    return Answer{};
  });
  add(HostMethod::setConsentForCOPPATrue, tell("ads: child-directed treatment on"));
  add(HostMethod::setConsentForGDPR, consent("GDPR"));
  add(HostMethod::setConsentForCCPA, consent("CCPA"));
  add(HostMethod::setConsentForOther, consent("other regions"));

  add(HostMethod::getRemoteConfig, [this](const Args&) {
    deliverRemoteConfig();
    return Answer{};
  });

  // Banners. House ads are always at hand, so loads and retries have nothing
  // to do.
  add(HostMethod::showFooterAd, [this](const Args&) {
    ads_.setFooterShown(true);
    return Answer{};
  });
  add(HostMethod::hideFooterAd, [this](const Args&) {
    ads_.setFooterShown(false);
    return Answer{};
  });
  // The game asks for loads again and again; the log says so once.
  auto once = [](std::string line) {
    // The flag lives in the closure, hence mutable, and each call of once makes a separate one:
    // the rectangle's first load is logged even after the footer's retry was.
    return [line = std::move(line), said = false](const Args&) mutable {
      if (!said) engine::logLine(line + " (said once)");
      said = true;
      return Answer{};
    };
  };
  add(HostMethod::retryLoadFooterAd, once("ads: footer banner already loaded"));
  add(HostMethod::loadRectangleAd, once("ads: rectangle ad already loaded"));
  add(HostMethod::showRectangleAd, [this](const Args&) {
    ads_.setRectangleShown(true);
    return Answer{};
  });
  add(HostMethod::hideRectangleAd, [this](const Args&) {
    ads_.setRectangleShown(false);
    return Answer{};
  });
  add(HostMethod::loadBigBannerAd, once("ads: big banner already loaded"));
  add(HostMethod::showBigBannerAd, [this](const Args&) {
    ads_.setBigBannerShown(true);
    return Answer{};
  });
  add(HostMethod::hideBigBannerAd, [this](const Args&) {
    ads_.setBigBannerShown(false);
    return Answer{};
  });
  add(HostMethod::retryLoadBigBannerAd, once("ads: big banner ready again"));
  add(HostMethod::isRectangleAdShown,
      [this](const Args&) { return Answer{ads_.isRectangleShown()}; });
  add(HostMethod::getFooterAdHeight, [this](const Args&) {
    // The frame width is read at each call, so the answer follows a window whose size has changed.
    return Answer{ads_.footerHeight(engine::Director::getInstance()->getFrameSize().width)};
  });

  // Full-screen ads.
  add(HostMethod::showInterstitialAd, [this](const Args&) {
    // The result picks the log line only; the game gets the same empty answer whether or not the
    // ad appeared.
    engine::logLine(ads_.showInterstitial() ? "ads: interstitial shown (simulated)"
                                            : "ads: no interstitial over the movie");
    return Answer{};
  });
  add(HostMethod::showRewardAd, [this](const Args&) {
    engine::logLine(ads_.showReward() ? "ads: rewarded movie playing (simulated)"
                                      : "ads: no rewarded movie loaded");
    return Answer{};
  });
  add(HostMethod::retryLoadRewardAd, [this](const Args&) {
    ads_.retryLoadReward();
    return Answer{};
  });
  add(HostMethod::clearIsPopupShownKeep, [this](const Args&) {
    ads_.clearPopupShownKeep();
    return Answer{};
  });
  add(HostMethod::canShowRewardAd, [this](const Args&) { return Answer{ads_.canShowReward()}; });
  add(HostMethod::existPopupAd, [this](const Args&) { return Answer{ads_.existPopup()}; });

  // Analytics stay on this machine.
  add(HostMethod::logEventCustom, [](const Args& a) {
    engine::logLine("analytics: event " + text(a, 0));
    return Answer{};
  });
  add(HostMethod::getAnalyticsInstanceId,
      [](const Args&) { return Answer{analyticsInstanceId()}; });

  // The device.
  add(HostMethod::getUserTimeZone,
      [](const Args&) { return Answer{DesktopDeviceInfo::userTimeZone()}; });
  add(HostMethod::getUserCountry,
      [](const Args&) { return Answer{DesktopDeviceInfo::userCountry()}; });
  add(HostMethod::getAppVersion, [](const Args&) { return Answer{std::string(BROODY_VERSION)}; });
  add(HostMethod::getOsVersionStr,
      [](const Args&) { return Answer{DesktopDeviceInfo::osVersion()}; });
  add(HostMethod::getDeviceName,
      [](const Args&) { return Answer{DesktopDeviceInfo::deviceName()}; });
  add(HostMethod::getScaleFactor, [](const Args&) { return Answer{AdSimulator::kScaleFactor}; });

  // Links. A desktop has no installed apps: an app's page is its store page.
  add(HostMethod::toWebsite, [this](const Args& a) {
    openLink(text(a, 0), kNoBrowser);
    return Answer{};
  });
  // Shared by toStore and toApp. Whether the page opened is not passed back to the game; a failure
  // to open it reaches the player through the notice.
  auto storePage = [this](const Args& a) {
    openStorePage(text(a, 0));
    return Answer{};
  };
  add(HostMethod::toStore, storePage);
  add(HostMethod::toApp, storePage);
  add(HostMethod::isAlreadyInstalled, [](const Args&) { return Answer{false}; });

  // Reminders: a desktop has no notification service, so they are kept.
  add(HostMethod::scheduleLocalNotification, [this](const Args& a) {
    LocalReminder r{text(a, 0), std::get<float>(a[1]), std::get<bool>(a[2]), std::get<int>(a[3]),
                    std::get<int>(a[4])};
    // Logged before the move below, which may leave r.text empty. The cast drops the fraction:
    // 90.7 seconds reads "90 s".
    engine::logLine("reminders: #" + std::to_string(r.id) + " in " +
                    std::to_string(static_cast<long>(r.delaySeconds)) + " s: " + r.text);
    reminders_.push_back(std::move(r));
    return Answer{};
  });
  add(HostMethod::unscheduleAllLocalNotification, [this](const Args&) {
    if (!reminders_.empty()) engine::logLine("reminders: all cancelled");
    reminders_.clear();
    return Answer{};
  });

  // Mail and sharing.
  add(HostMethod::composeMail, [this](const Args& a) {
    openLink(LinkOpener::mailtoAddress(text(a, 0), text(a, 1), text(a, 2)), kNoMail);
    return Answer{};
  });
  // A desktop has no share sheet: the text goes to the clipboard, and the
  // notice says so and where the picture is.
  add(HostMethod::copyText, [this](const Args& a) {
    bool copied = copyToClipboard(text(a, 0));
    engine::logLine("clipboard: " + text(a, 1));
    // A failed copy takes precedence over the game's own message in the second argument, so the
    // player is not told of a copy that did not happen.
    notice_.show(!copied              ? kNoClipboard
                 : text(a, 1).empty() ? "Copied to the clipboard"
                                      : text(a, 1));
    return Answer{};
  });
  add(HostMethod::commonShare, [this](const Args& a) {
    bool copied = copyToClipboard(text(a, 0));
    std::string picture = text(a, 1).empty() ? "" : " with picture " + text(a, 1);
    engine::logLine("share: \"" + text(a, 0) + "\"" + picture +
                    (copied ? " (text copied to the clipboard)" : ""));
    std::string said = copied ? "Message copied to the clipboard" : kNoClipboard;
    // The picture's line is added even when the copy failed, as the two are independent. With
    // both, the notice has two lines: the message about the text, then the path.
    if (!text(a, 1).empty()) said += "\nPicture saved at " + text(a, 1);
    notice_.show(said);
    return Answer{};
  });

  // Pictures and quitting.
  add(HostMethod::getScreenshotSavePath,
      [](const Args&) { return Answer{PictureFolder::screenshotPath()}; });
  add(HostMethod::savePicture, [this](const Args& a) { return Answer{savePicture(text(a, 0))}; });
  add(HostMethod::hasWriteExternalStoragePermission, [](const Args&) { return Answer{true}; });
  add(HostMethod::exitApp, [this](const Args&) {
    // quit is unset by default, and calling an empty std::function would throw.
    if (settings_.quit)
      settings_.quit();
    else
      engine::logLine("app: exit asked, nothing to quit");
    return Answer{};
  });
}

std::optional<HostChannel::Answer> DesktopHost::invoke(HostMethod method, const Args& args) {
  // Taken by reference: a handler that remembers something, like the said-once ones, would lose
  // its change if a copy were run.
  const Handler& run = handlers_[HostMethods::index(method)];
  // An empty slot answers nullopt, which differs from the empty Answer of a method that ran and
  // has no result.
  if (!run) return std::nullopt;
  return run(args);
}

bool DesktopHost::openStorePage(const std::string& id) {
  // Encoding keeps the id in one piece within the address: a raw '&' or '#' in it would end the
  // query value early.
  return openLink(settings_.storePageAddress + LinkOpener::percentEncode(id), kNoBrowser);
}

bool DesktopHost::openLink(const std::string& address, const char* nothingOpenedIt) {
  LinkOpener::Result result = links_.open(address);
  // The notice is for an address that was tried and found no program. Any other failure returns
  // false without telling the player.
  if (result == LinkOpener::Result::NothingOpenedIt) notice_.show(nothingOpenedIt);
  return result == LinkOpener::Result::Opened;
}

void DesktopHost::deliverRemoteConfig() {
  if (settings_.remoteConfigPath.empty()) return;
  // The file is loaded anew at each request and its entries are passed on in the order load
  // returns them. With no callbacks set, it is still read but the entries are dropped.
  for (const RemoteConfigFile::Entry& e : RemoteConfigFile::load(settings_.remoteConfigPath))
    if (callbacks_) callbacks_->processRemoteConfig(e.type, e.value);
}

bool DesktopHost::copyToClipboard(const std::string& value) {
  // An unset function counts as no clipboard, just like one that returns false.
  if (settings_.setClipboardText && settings_.setClipboardText(value)) return true;
  engine::logLine("clipboard: unavailable (no video subsystem), text not copied");
  return false;
}

std::string DesktopHost::savePicture(const std::string& path) {
  std::filesystem::path folder = settings_.picturesFolder.empty()
                                     ? PictureFolder::userFolder()
                                     : std::filesystem::path(settings_.picturesFolder);
  // The settings' clock comes first, so a caller can fix the time given to the picture; the system
  // clock stands in when it is unset.
  std::time_t when = settings_.now ? settings_.now() : std::time(nullptr);
  return PictureFolder::save(path, folder, when);
}
