/*
 * Describes the host's methods as a constant table that is built and checked while compiling. A
 * HostMethod's numeric value is its position in the table, so finding its row is a plain array
 * access, while find goes the other way, from a name to the method. HostChannel tests hand-made
 * arguments against a row's signature, and HostBridge takes both the C++ result type and the
 * fallback from it. Adding a method therefore means adding an enumerator and a row at the same
 * place in both lists.
 */
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <variant>

#include "bridge/HostMethod.h"
#include "bridge/HostSignature.h"

// The one table of host methods: each row names the method as the host
// activity spells it, its JNI signature, and what the game takes when the
// host lacks the method (void methods have none). The bridge, every host and
// the tests read it; nothing else spells a host method's name or signature.
class HostMethods {
 public:
  // What a missing method gives: nothing for void, else a value of the
  // method's result type.
  using Fallback = std::variant<std::monostate, bool, float, std::string_view>;

  struct Row {
    // Repeats what the row's position already says, so that wellFormed can compare the two.
    HostMethod method;
    std::string_view name;
    HostSignature signature;
    // Text is held as a string_view, which lets the row be a compile-time constant;
    // HostBridge::call copies it into a std::string before returning it.
    Fallback fallback;
  };

  HostMethods() = delete;

  // The signature shared by the queries that take nothing and return text.
  static constexpr std::string_view kString = "()Ljava/lang/String;";
  // Empty braces leave the fallback at monostate, which suits only void methods; a text method
  // must spell out std::string_view() or wellFormed rejects the row. As an example of a signature,
  // "(Ljava/lang/String;FZII)V" reads as String, Float, Boolean, Int, Int with a Void result,
  // which is exactly the five parameters HostSignature has room for.
  static constexpr Row kTable[] = {
      {HostMethod::prepareInitialize, "prepareInitialize", HostSignature("()V"), {}},
      {HostMethod::doInitialize, "doInitialize", HostSignature("()V"), {}},
      {HostMethod::setConsentForCOPPATrue, "setConsentForCOPPATrue", HostSignature("()V"), {}},
      {HostMethod::setConsentForGDPR, "setConsentForGDPR", HostSignature("(Z)V"), {}},
      {HostMethod::setConsentForCCPA, "setConsentForCCPA", HostSignature("(Z)V"), {}},
      {HostMethod::setConsentForOther, "setConsentForOther", HostSignature("(Z)V"), {}},
      {HostMethod::getRemoteConfig, "getRemoteConfig", HostSignature("()V"), {}},

      {HostMethod::showFooterAd, "showFooterAd", HostSignature("()V"), {}},
      {HostMethod::hideFooterAd, "hideFooterAd", HostSignature("()V"), {}},
      {HostMethod::retryLoadFooterAd, "retryLoadFooterAd", HostSignature("()V"), {}},
      {HostMethod::loadRectangleAd, "loadRectangleAd", HostSignature("()V"), {}},
      {HostMethod::showRectangleAd, "showRectangleAd", HostSignature("()V"), {}},
      {HostMethod::hideRectangleAd, "hideRectangleAd", HostSignature("()V"), {}},
      {HostMethod::loadBigBannerAd, "loadBigBannerAd", HostSignature("()V"), {}},
      {HostMethod::showBigBannerAd, "showBigBannerAd", HostSignature("()V"), {}},
      {HostMethod::hideBigBannerAd, "hideBigBannerAd", HostSignature("()V"), {}},
      {HostMethod::retryLoadBigBannerAd, "retryLoadBigBannerAd", HostSignature("()V"), {}},
      {HostMethod::isRectangleAdShown, "isRectangleAdShown", HostSignature("()Z"), false},
      // In frame pixels; 0 when the host cannot tell.
      {HostMethod::getFooterAdHeight, "getFooterAdHeight", HostSignature("()F"), 0.0f},

      {HostMethod::showInterstitialAd, "showInterstitialAd", HostSignature("()V"), {}},
      {HostMethod::showRewardAd, "showRewardAd", HostSignature("()V"), {}},
      {HostMethod::retryLoadRewardAd, "retryLoadRewardAd", HostSignature("()V"), {}},
      {HostMethod::clearIsPopupShownKeep, "clearIsPopupShownKeep", HostSignature("()V"), {}},
      {HostMethod::canShowRewardAd, "canShowRewardAd", HostSignature("()Z"), false},
      {HostMethod::existPopupAd, "existPopupAd", HostSignature("()Z"), false},

      {HostMethod::logEventCustom, "logEventCustom", HostSignature("(Ljava/lang/String;)V"), {}},
      {HostMethod::getAnalyticsInstanceId, "getAnalyticsInstanceId", HostSignature(kString),
       std::string_view()},

      {HostMethod::getUserTimeZone, "getUserTimeZone", HostSignature(kString), std::string_view()},
      // Upper-case two-letter code.
      {HostMethod::getUserCountry, "getUserCountry", HostSignature(kString), std::string_view()},
      {HostMethod::getAppVersion, "getAppVersion", HostSignature(kString), std::string_view()},
      {HostMethod::getOsVersionStr, "getOsVersionStr", HostSignature(kString), std::string_view()},
      {HostMethod::getDeviceName, "getDeviceName", HostSignature(kString), std::string_view()},
      {HostMethod::getScaleFactor, "getScaleFactor", HostSignature("()F"), 1.0f},

      {HostMethod::toWebsite, "toWebsite", HostSignature("(Ljava/lang/String;)V"), {}},
      {HostMethod::toApp, "toApp", HostSignature("(Ljava/lang/String;)V"), {}},
      {HostMethod::toStore, "toStore", HostSignature("(Ljava/lang/String;)V"), {}},
      {HostMethod::isAlreadyInstalled, "isAlreadyInstalled", HostSignature("(Ljava/lang/String;)Z"),
       false},

      {HostMethod::scheduleLocalNotification,
       "scheduleLocalNotification",
       HostSignature("(Ljava/lang/String;FZII)V"),
       {}},
      {HostMethod::unscheduleAllLocalNotification,
       "unscheduleAllLocalNotification",
       HostSignature("()V"),
       {}},

      {HostMethod::composeMail,
       "composeMail",
       HostSignature("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
       {}},
      {HostMethod::copyText,
       "copyText",
       HostSignature("(Ljava/lang/String;Ljava/lang/String;)V"),
       {}},
      // An empty picture path shares the text alone.
      {HostMethod::commonShare,
       "commonShare",
       HostSignature("(Ljava/lang/String;Ljava/lang/String;)V"),
       {}},

      {HostMethod::getScreenshotSavePath, "getScreenshotSavePath", HostSignature(kString),
       std::string_view()},
      // The path the picture was saved under.
      {HostMethod::savePicture, "savePicture",
       HostSignature("(Ljava/lang/String;)Ljava/lang/String;"), std::string_view()},
      {HostMethod::hasWriteExternalStoragePermission, "hasWriteExternalStoragePermission",
       HostSignature("()Z"), false},
      {HostMethod::exitApp, "exitApp", HostSignature("()V"), {}},
  };
  static constexpr std::size_t kCount = std::size(kTable);

  // There is no range check, so the argument must be a real enumerator. The returned reference
  // stays valid for the whole run because the table is static, which also lets HostBridge::call
  // bind it as a constant.
  static constexpr const Row& row(HostMethod method) {
    return kTable[static_cast<std::size_t>(method)];
  }
  static constexpr std::size_t index(HostMethod method) { return static_cast<std::size_t>(method); }
  // The method of that name; nullopt for a name no row has.
  static constexpr std::optional<HostMethod> find(std::string_view name) {
    // Compares whole names, case included, one row after another. wellFormed does not look for
    // duplicates, so if two rows shared a name the first would win.
    for (const Row& s : kTable)
      if (s.name == name) return s.method;
    return std::nullopt;
  }

  // Every row sits at its method's place, reads as a signature and falls
  // back to a value of its result type.
  static constexpr bool wellFormed() {
    for (std::size_t i = 0; i < kCount; ++i) {
      const Row& s = kTable[i];
      // With the first two rows swapped, place 0 would hold doInitialize, whose index is 1, and
      // the check would fail. Without this rule row would silently hand out another method's
      // signature and fallback.
      if (index(s.method) != i || !s.signature.valid() || s.name.empty()) return false;
      bool fits = false;
      // The fallback must hold the very alternative that HostBridge::call will fetch with
      // std::get, which throws on any other.
      switch (s.signature.result()) {
        case HostSignature::Type::Void:
          fits = std::holds_alternative<std::monostate>(s.fallback);
          break;
        case HostSignature::Type::Boolean:
          fits = std::holds_alternative<bool>(s.fallback);
          break;
        case HostSignature::Type::Float:
          fits = std::holds_alternative<float>(s.fallback);
          break;
        case HostSignature::Type::String:
          fits = std::holds_alternative<std::string_view>(s.fallback);
          break;
        // No fallback type exists for an int, so fits stays false. HostSignature already marks an
        // int result invalid, so such a row is refused before it gets here.
        case HostSignature::Type::Int:
          break;
      }
      if (!fits) return false;
    }
    return true;
  }
};

// Placed after the class because its constexpr functions cannot be evaluated until the class is
// complete.
static_assert(HostMethods::wellFormed(),
              "a host method row is out of order, ill-formed or falls back wrongly");
// wellFormed sees only the rows that exist, so rows missing at the end would pass it. Here exitApp
// has index 45 and the table 46 rows. An enumerator added after exitApp must take its place in
// this check.
static_assert(HostMethods::kCount == HostMethods::index(HostMethod::exitApp) + 1,
              "every host method has a row");
