#pragma once

// The host's advertising side: ad start and consent, remote configuration,
// banners and full-screen ads. One member per host method, of the same name.
class AdControl {
 public:
  AdControl() = delete;

  static void prepareInitialize();
  static void doInitialize();
  static void setConsentForCOPPATrue();
  static void setConsentForGDPR(bool consent);
  static void setConsentForCCPA(bool consent);
  static void setConsentForOther(bool consent);

  static void getRemoteConfig();

  static void showFooterAd();
  static void hideFooterAd();
  static void retryLoadFooterAd();
  static void loadRectangleAd();
  static void showRectangleAd();
  static void hideRectangleAd();
  static void loadBigBannerAd();
  static void showBigBannerAd();
  static void hideBigBannerAd();
  static void retryLoadBigBannerAd();
  static bool isRectangleAdShown();
  // In frame pixels; 0 when the host cannot tell.
  static float getFooterAdHeight();

  static void showInterstitialAd();
  static void showRewardAd();
  static void retryLoadRewardAd();
  static void clearIsPopupShownKeep();
  // A rewarded movie is loaded and ready.
  static bool canShowRewardAd();
  // An ad covers the game.
  static bool existPopupAd();
};
