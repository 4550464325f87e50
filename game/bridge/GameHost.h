#pragma once

#include <optional>
#include <string>
#include <type_traits>

#include "bridge/HostChannel.h"
#include "bridge/HostMethods.h"

// The game's calls to its host, over one channel: analytics, device facts,
// links, reminders, mail, sharing, pictures, leaving the app, and the ads.
// It is a handle: made without a channel it asks the bridge for the installed
// one at each call, so a host installed later is the one it reaches. The
// game's context hands one out (GameContext::host), and AppPlatform's and
// AdControl's statics of the same names ask the installed one.
class GameHost {
 public:
  GameHost() = default;
  explicit GameHost(HostChannel& channel) : channel_(&channel) {}

  // The C++ type a signature type arrives as.
  template <HostSignature::Type T>
  using Value = std::conditional_t<
      T == HostSignature::Type::Boolean, bool,
      std::conditional_t<T == HostSignature::Type::Float, float,
                         std::conditional_t<T == HostSignature::Type::String, std::string, void>>>;

  // The host's answer, or the method's fallback when the host lacks it or
  // answers with another type. The argument and result types come from the
  // method's row, so a call that does not fit its signature does not compile.
  template <HostMethod M, typename... A>
  Value<HostMethods::row(M).signature.result()> call(const A&... args) const {
    constexpr const HostMethods::Row& row = HostMethods::row(M);
    static_assert(row.signature.template fits<A...>(),
                  "the arguments do not fit the host method's signature");
    using Result = Value<row.signature.result()>;
    std::optional<HostChannel::Answer> answer = channel().call(M, {HostChannel::Arg(args)...});
    if constexpr (!std::is_void_v<Result>) {
      if (answer)
        if (const Result* given = std::get_if<Result>(&*answer)) return *given;
      if constexpr (std::is_same_v<Result, std::string>)
        return std::string(std::get<std::string_view>(row.fallback));
      else
        return std::get<Result>(row.fallback);
    }
  }

  void logEventCustom(const std::string& event) const;
  std::string getAnalyticsInstanceId() const;

  std::string getUserTimeZone() const;
  // Upper-case two-letter code.
  std::string getUserCountry() const;
  std::string getAppVersion() const;
  std::string getOsVersionStr() const;
  std::string getDeviceName() const;
  // 1.0 when the host cannot tell.
  float getScaleFactor() const;

  void toWebsite(const std::string& url) const;
  void toApp(const std::string& packageId) const;
  void toStore(const std::string& storeId) const;
  bool isAlreadyInstalled(const std::string& packageId) const;
  // Opens the recommended-apps page.
  void toHomepage() const;

  void scheduleLocalNotification(const std::string& text, float delaySeconds, bool flag, int kind,
                                 int id) const;
  void unscheduleAllLocalNotification() const;

  void composeMail(const std::string& to, const std::string& subject,
                   const std::string& body) const;
  void copyText(const std::string& text, const std::string& notice) const;
  // An empty picture path shares the text alone.
  void commonShare(const std::string& text, const std::string& picturePath) const;

  std::string getScreenshotSavePath() const;
  // The path the picture was saved under.
  std::string savePicture(const std::string& path) const;
  bool hasWriteExternalStoragePermission() const;
  void exitApp() const;

  // Not host calls: this platform has no safe-area inset and no remote
  // notifications to register for.
  float getSafeareaBottomY() const;
  void registerRemoteNotification() const;

  void prepareInitialize() const;
  void doInitialize() const;
  void setConsentForCOPPATrue() const;
  void setConsentForGDPR(bool consent) const;
  void setConsentForCCPA(bool consent) const;
  void setConsentForOther(bool consent) const;

  void getRemoteConfig() const;

  void showFooterAd() const;
  void hideFooterAd() const;
  void retryLoadFooterAd() const;
  void loadRectangleAd() const;
  void showRectangleAd() const;
  void hideRectangleAd() const;
  void loadBigBannerAd() const;
  void showBigBannerAd() const;
  void hideBigBannerAd() const;
  void retryLoadBigBannerAd() const;
  bool isRectangleAdShown() const;
  // In frame pixels; 0 when the host cannot tell.
  float getFooterAdHeight() const;

  void showInterstitialAd() const;
  void showRewardAd() const;
  void retryLoadRewardAd() const;
  void clearIsPopupShownKeep() const;
  // A rewarded movie is loaded and ready.
  bool canShowRewardAd() const;
  // An ad covers the game.
  bool existPopupAd() const;

 private:
  HostChannel& channel() const;

  HostChannel* channel_ = nullptr;
};
