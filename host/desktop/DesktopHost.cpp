#include "desktop/DesktopHost.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>

#include "common/JniSignature.h"
#include "desktop/DesktopDeviceInfo.h"
#include "desktop/PictureFolder.h"
#include "desktop/RemoteConfigFile.h"
#include "engine/Director.h"
#include "engine/Log.h"

#ifndef BROODY_VERSION
#error "BROODY_VERSION must name the app's version"
#endif

namespace {

const char* kVoid = "()V";
const char* kBool = "()Z";
const char* kFloat = "()F";
const char* kString = "()Ljava/lang/String;";
const char* kTakeBool = "(Z)V";
const char* kTakeString = "(Ljava/lang/String;)V";
const char* kTakeTwoStrings = "(Ljava/lang/String;Ljava/lang/String;)V";

const std::string& text(const HostChannel::Args& args, size_t i) {
  return std::get<std::string>(args[i]);
}

// Made once per process, like an analytics library's install id.
const std::string& analyticsInstanceId() {
  static const std::string id = [] {
    std::mt19937_64 bits;
    try {
      std::random_device device;
      bits.seed((static_cast<uint64_t>(device()) << 32) ^ device());
    } catch (const std::exception&) {
      bits.seed(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                static_cast<uint64_t>(getpid()));
    }
    char hex[33];
    std::snprintf(hex, sizeof hex, "%016llx%016llx", static_cast<unsigned long long>(bits()),
                  static_cast<unsigned long long>(bits()));
    return std::string(hex);
  }();
  return id;
}

}  // namespace

DesktopHost::DesktopHost(DesktopHostSettings settings)
    : settings_(std::move(settings)), links_(settings_.opener, settings_.launch) {
  addMethods();
}

void DesktopHost::setCallbacks(NativeCallbacks* callbacks) {
  callbacks_ = callbacks;
  ads_.setCallbacks(callbacks);
}

void DesktopHost::add(const std::string& name, const std::string& signature, Handler run) {
  methods_[name] = {signature, std::move(run)};
}

void DesktopHost::addMethods() {
  auto tell = [](std::string line) {
    return [line = std::move(line)](const Args&) {
      engine::logLine(line);
      return Answer{};
    };
  };
  auto consent = [](const char* kind) {
    return [kind](const Args& a) {
      engine::logLine(std::string("ads: consent for ") + kind + " " +
                      (std::get<bool>(a[0]) ? "given" : "withheld"));
      return Answer{};
    };
  };

  // Ad start and consent: the simulation needs no consent, it only tells.
  add("prepareInitialize", kVoid, tell("ads: prepared"));
  add("doInitialize", kVoid, [this](const Args&) {
    engine::logLine("ads: initialized (simulated)");
    ads_.initialize();
    return Answer{};
  });
  add("setConsentForCOPPATrue", kVoid, tell("ads: child-directed treatment on"));
  add("setConsentForGDPR", kTakeBool, consent("GDPR"));
  add("setConsentForCCPA", kTakeBool, consent("CCPA"));
  add("setConsentForOther", kTakeBool, consent("other regions"));

  add("getRemoteConfig", kVoid, [this](const Args&) {
    deliverRemoteConfig();
    return Answer{};
  });

  // Banners. The placeholders never fail to load, so a retry has nothing to do.
  add("showFooterAd", kVoid, [this](const Args&) {
    ads_.setFooterShown(true);
    return Answer{};
  });
  add("hideFooterAd", kVoid, [this](const Args&) {
    ads_.setFooterShown(false);
    return Answer{};
  });
  add("retryLoadFooterAd", kVoid, tell("ads: footer banner already loaded"));
  add("loadRectangleAd", kVoid, [this](const Args&) {
    ads_.loadRectangle();
    return Answer{};
  });
  add("showRectangleAd", kVoid, [this](const Args&) {
    ads_.setRectangleShown(true);
    return Answer{};
  });
  add("hideRectangleAd", kVoid, [this](const Args&) {
    ads_.setRectangleShown(false);
    return Answer{};
  });
  add("loadBigBannerAd", kVoid, [this](const Args&) {
    ads_.loadBigBanner();
    return Answer{};
  });
  add("showBigBannerAd", kVoid, [this](const Args&) {
    ads_.setBigBannerShown(true);
    return Answer{};
  });
  add("hideBigBannerAd", kVoid, [this](const Args&) {
    ads_.setBigBannerShown(false);
    return Answer{};
  });
  add("retryLoadBigBannerAd", kVoid, tell("ads: big banner already loaded"));
  add("isRectangleAdShown", kBool, [this](const Args&) { return Answer{ads_.isRectangleShown()}; });
  add("getFooterAdHeight", kFloat, [this](const Args&) {
    return Answer{ads_.footerHeight(engine::Director::getInstance()->getFrameSize().width)};
  });

  // Full-screen ads.
  add("showInterstitialAd", kVoid, [this](const Args&) {
    engine::logLine(ads_.showInterstitial() ? "ads: interstitial shown (simulated)"
                                            : "ads: no interstitial over the movie");
    return Answer{};
  });
  add("showRewardAd", kVoid, [this](const Args&) {
    engine::logLine(ads_.showReward() ? "ads: rewarded movie playing (simulated)"
                                      : "ads: no rewarded movie loaded");
    return Answer{};
  });
  add("retryLoadRewardAd", kVoid, [this](const Args&) {
    ads_.retryLoadReward();
    return Answer{};
  });
  add("clearIsPopupShownKeep", kVoid, [this](const Args&) {
    ads_.clearPopupShownKeep();
    return Answer{};
  });
  add("canShowRewardAd", kBool, [this](const Args&) { return Answer{ads_.canShowReward()}; });
  add("existPopupAd", kBool, [this](const Args&) { return Answer{ads_.existPopup()}; });

  // Analytics stay on this machine.
  add("logEventCustom", kTakeString, [](const Args& a) {
    engine::logLine("analytics: event " + text(a, 0));
    return Answer{};
  });
  add("getAnalyticsInstanceId", kString, [](const Args&) { return Answer{analyticsInstanceId()}; });

  // The device.
  add("getUserTimeZone", kString,
      [](const Args&) { return Answer{DesktopDeviceInfo::userTimeZone()}; });
  add("getUserCountry", kString,
      [](const Args&) { return Answer{DesktopDeviceInfo::userCountry()}; });
  add("getAppVersion", kString, [](const Args&) { return Answer{std::string(BROODY_VERSION)}; });
  add("getOsVersionStr", kString,
      [](const Args&) { return Answer{DesktopDeviceInfo::osVersion()}; });
  add("getDeviceName", kString,
      [](const Args&) { return Answer{DesktopDeviceInfo::deviceName()}; });
  add("getScaleFactor", kFloat, [](const Args&) { return Answer{1.0f}; });

  // Links. A desktop has no installed apps: an app's page is its store page.
  add("toWebsite", kTakeString, [this](const Args& a) {
    links_.open(text(a, 0));
    return Answer{};
  });
  auto storePage = [this](const Args& a) {
    links_.open(settings_.storePageAddress + LinkOpener::percentEncode(text(a, 0)));
    return Answer{};
  };
  add("toStore", kTakeString, storePage);
  add("toApp", kTakeString, storePage);
  add("isAlreadyInstalled", "(Ljava/lang/String;)Z", [](const Args&) { return Answer{false}; });

  // Reminders: a desktop has no notification service, so they are kept.
  add("scheduleLocalNotification", "(Ljava/lang/String;FZII)V", [this](const Args& a) {
    LocalReminder r{text(a, 0), std::get<float>(a[1]), std::get<bool>(a[2]), std::get<int>(a[3]),
                    std::get<int>(a[4])};
    engine::logLine("reminders: #" + std::to_string(r.id) + " in " +
                    std::to_string(static_cast<long>(r.delaySeconds)) + " s: " + r.text);
    reminders_.push_back(std::move(r));
    return Answer{};
  });
  add("unscheduleAllLocalNotification", kVoid, [this](const Args&) {
    if (!reminders_.empty()) engine::logLine("reminders: all cancelled");
    reminders_.clear();
    return Answer{};
  });

  // Mail and sharing.
  add("composeMail", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
      [this](const Args& a) {
        links_.open(LinkOpener::mailtoAddress(text(a, 0), text(a, 1), text(a, 2)));
        return Answer{};
      });
  add("copyText", kTakeTwoStrings, [this](const Args& a) {
    copyToClipboard(text(a, 0));
    engine::logLine("clipboard: " + text(a, 1));
    return Answer{};
  });
  add("commonShare", kTakeTwoStrings, [this](const Args& a) {
    std::string picture = text(a, 1).empty() ? "" : " with picture " + text(a, 1);
    engine::logLine("share: \"" + text(a, 0) + "\"" + picture + " (text copied to the clipboard)");
    copyToClipboard(text(a, 0));
    return Answer{};
  });

  // Pictures and quitting.
  add("getScreenshotSavePath", kString,
      [](const Args&) { return Answer{PictureFolder::screenshotPath()}; });
  add("savePicture", "(Ljava/lang/String;)Ljava/lang/String;",
      [this](const Args& a) { return Answer{savePicture(text(a, 0))}; });
  add("hasWriteExternalStoragePermission", kBool, [](const Args&) { return Answer{true}; });
  add("exitApp", kVoid, [this](const Args&) {
    if (settings_.quit)
      settings_.quit();
    else
      engine::logLine("app: exit asked, nothing to quit");
    return Answer{};
  });
}

std::optional<DesktopHost::Answer> DesktopHost::dispatch(const std::string& method,
                                                         const std::string& signature,
                                                         const Args& args,
                                                         JniSignature::Type result) {
  auto it = methods_.find(method);
  if (it == methods_.end() || it->second.signature != signature) {
    engine::logLine("desktop host: no method " + method + " " + signature);
    return std::nullopt;
  }
  std::optional<JniSignature> sig = JniSignature::parse(signature);
  if (!sig || sig->result() != result || !sig->accepts(args)) {
    engine::logLine("desktop host: call does not fit " + method + " " + signature);
    return std::nullopt;
  }
  return it->second.run(args);
}

bool DesktopHost::callVoid(const std::string& method, const std::string& signature,
                           const Args& args) {
  std::optional<Answer> a = dispatch(method, signature, args, JniSignature::Type::Void);
  return a && std::holds_alternative<std::monostate>(*a);
}

std::optional<bool> DesktopHost::callBool(const std::string& method, const std::string& signature,
                                          const Args& args) {
  std::optional<Answer> a = dispatch(method, signature, args, JniSignature::Type::Boolean);
  if (!a || !std::holds_alternative<bool>(*a)) return std::nullopt;
  return std::get<bool>(*a);
}

std::optional<float> DesktopHost::callFloat(const std::string& method, const std::string& signature,
                                            const Args& args) {
  std::optional<Answer> a = dispatch(method, signature, args, JniSignature::Type::Float);
  if (!a || !std::holds_alternative<float>(*a)) return std::nullopt;
  return std::get<float>(*a);
}

std::optional<std::string> DesktopHost::callString(const std::string& method,
                                                   const std::string& signature, const Args& args) {
  std::optional<Answer> a = dispatch(method, signature, args, JniSignature::Type::String);
  if (!a || !std::holds_alternative<std::string>(*a)) return std::nullopt;
  return std::get<std::string>(*a);
}

void DesktopHost::deliverRemoteConfig() {
  if (settings_.remoteConfigPath.empty()) return;
  for (const RemoteConfigFile::Entry& e : RemoteConfigFile::load(settings_.remoteConfigPath))
    if (callbacks_) callbacks_->processRemoteConfig(e.type, e.value);
}

void DesktopHost::copyToClipboard(const std::string& value) {
  if (!settings_.setClipboardText || !settings_.setClipboardText(value))
    engine::logLine("clipboard: unavailable (no video subsystem), text not copied");
}

std::string DesktopHost::savePicture(const std::string& path) {
  std::filesystem::path folder = settings_.picturesFolder.empty()
                                     ? PictureFolder::userFolder()
                                     : std::filesystem::path(settings_.picturesFolder);
  std::time_t when = settings_.now ? settings_.now() : std::time(nullptr);
  return PictureFolder::save(path, folder, when);
}
