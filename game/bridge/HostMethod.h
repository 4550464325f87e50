#pragma once

#include <cstdint>

// Every static method of the host activity that the game calls, in the order
// of the rows of HostMethods (checked where the table is built). Hosts index
// their handlers and cached method ids by it.
enum class HostMethod : std::uint8_t {
  // Ad start and consent.
  prepareInitialize,
  doInitialize,
  setConsentForCOPPATrue,
  setConsentForGDPR,
  setConsentForCCPA,
  setConsentForOther,
  getRemoteConfig,
  // Banners.
  showFooterAd,
  hideFooterAd,
  retryLoadFooterAd,
  loadRectangleAd,
  showRectangleAd,
  hideRectangleAd,
  loadBigBannerAd,
  showBigBannerAd,
  hideBigBannerAd,
  retryLoadBigBannerAd,
  isRectangleAdShown,
  getFooterAdHeight,
  // Full-screen ads.
  showInterstitialAd,
  showRewardAd,
  retryLoadRewardAd,
  clearIsPopupShownKeep,
  canShowRewardAd,
  existPopupAd,
  // Analytics.
  logEventCustom,
  getAnalyticsInstanceId,
  // The device.
  getUserTimeZone,
  getUserCountry,
  getAppVersion,
  getOsVersionStr,
  getDeviceName,
  getScaleFactor,
  // Links.
  toWebsite,
  toApp,
  toStore,
  isAlreadyInstalled,
  // Reminders.
  scheduleLocalNotification,
  unscheduleAllLocalNotification,
  // Mail and sharing.
  composeMail,
  copyText,
  commonShare,
  // Pictures and leaving.
  getScreenshotSavePath,
  savePicture,
  hasWriteExternalStoragePermission,
  exitApp,
};
