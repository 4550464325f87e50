/*
 * Passes advertising requests on to the host, each naming its HostMethod as a template argument so
 * that argument and result types are checked against that method's row while compiling. No state
 * is kept here. The void members give no sign of whether the host had the method, while the
 * queries return either the host's answer or the row's fallback.
 */
#include "bridge/AdControl.h"

#include "bridge/HostBridge.h"

void AdControl::prepareInitialize() {
  HostBridge::call<HostMethod::prepareInitialize>();
}
void AdControl::doInitialize() {
  HostBridge::call<HostMethod::doInitialize>();
}
void AdControl::setConsentForCOPPATrue() {
  HostBridge::call<HostMethod::setConsentForCOPPATrue>();
}
// The row's signature takes a boolean, and the match is exact: passing an int to the bridge here
// would not compile.
void AdControl::setConsentForGDPR(bool consent) {
  HostBridge::call<HostMethod::setConsentForGDPR>(consent);
}
void AdControl::setConsentForCCPA(bool consent) {
  HostBridge::call<HostMethod::setConsentForCCPA>(consent);
}
void AdControl::setConsentForOther(bool consent) {
  HostBridge::call<HostMethod::setConsentForOther>(consent);
}

void AdControl::getRemoteConfig() {
  HostBridge::call<HostMethod::getRemoteConfig>();
}

void AdControl::showFooterAd() {
  HostBridge::call<HostMethod::showFooterAd>();
}
void AdControl::hideFooterAd() {
  HostBridge::call<HostMethod::hideFooterAd>();
}
void AdControl::retryLoadFooterAd() {
  HostBridge::call<HostMethod::retryLoadFooterAd>();
}
void AdControl::loadRectangleAd() {
  HostBridge::call<HostMethod::loadRectangleAd>();
}
void AdControl::showRectangleAd() {
  HostBridge::call<HostMethod::showRectangleAd>();
}
void AdControl::hideRectangleAd() {
  HostBridge::call<HostMethod::hideRectangleAd>();
}
void AdControl::loadBigBannerAd() {
  HostBridge::call<HostMethod::loadBigBannerAd>();
}
void AdControl::showBigBannerAd() {
  HostBridge::call<HostMethod::showBigBannerAd>();
}
void AdControl::hideBigBannerAd() {
  HostBridge::call<HostMethod::hideBigBannerAd>();
}
void AdControl::retryLoadBigBannerAd() {
  HostBridge::call<HostMethod::retryLoadBigBannerAd>();
}
bool AdControl::isRectangleAdShown() {
  return HostBridge::call<HostMethod::isRectangleAdShown>();
}
// The fallback is 0, so a layout that reserves this height reserves nothing without a host.
float AdControl::getFooterAdHeight() {
  return HostBridge::call<HostMethod::getFooterAdHeight>();
}

void AdControl::showInterstitialAd() {
  HostBridge::call<HostMethod::showInterstitialAd>();
}
// Reports no outcome to the caller; the host reports a finished movie separately, through
// NativeCallbacks::finishMovieAd.
void AdControl::showRewardAd() {
  HostBridge::call<HostMethod::showRewardAd>();
}
void AdControl::retryLoadRewardAd() {
  HostBridge::call<HostMethod::retryLoadRewardAd>();
}
void AdControl::clearIsPopupShownKeep() {
  HostBridge::call<HostMethod::clearIsPopupShownKeep>();
}
// Also false when the host lacks the method or the call fails.
bool AdControl::canShowRewardAd() {
  return HostBridge::call<HostMethod::canShowRewardAd>();
}
bool AdControl::existPopupAd() {
  return HostBridge::call<HostMethod::existPopupAd>();
}
