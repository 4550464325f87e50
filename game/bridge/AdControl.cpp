/*
 * Forwards static ad calls to a default-made GameHost, a temporary that holds no channel and so
 * looks one up through HostBridge for that single call. Nothing is kept here between calls, so a
 * channel installed or removed between two of them affects only the later one. A query returns
 * what GameHost::call settles on, which is the method's fallback when the host gives no usable
 * answer.
 */
#include "bridge/AdControl.h"

#include "bridge/GameHost.h"

// Each asks the installed host, as the game's context does.
void AdControl::prepareInitialize() {
  GameHost().prepareInitialize();
}
void AdControl::doInitialize() {
  GameHost().doInitialize();
}
void AdControl::setConsentForCOPPATrue() {
  GameHost().setConsentForCOPPATrue();
}
void AdControl::setConsentForGDPR(bool consent) {
  GameHost().setConsentForGDPR(consent);
}
void AdControl::setConsentForCCPA(bool consent) {
  GameHost().setConsentForCCPA(consent);
}
// The three consent setters taking a bool are separate host methods, so setting one sends nothing
// for the others.
void AdControl::setConsentForOther(bool consent) {
  GameHost().setConsentForOther(consent);
}
void AdControl::getRemoteConfig() {
  GameHost().getRemoteConfig();
}
void AdControl::showFooterAd() {
  GameHost().showFooterAd();
}
void AdControl::hideFooterAd() {
  GameHost().hideFooterAd();
}
void AdControl::retryLoadFooterAd() {
  GameHost().retryLoadFooterAd();
}
void AdControl::loadRectangleAd() {
  GameHost().loadRectangleAd();
}
void AdControl::showRectangleAd() {
  GameHost().showRectangleAd();
}
void AdControl::hideRectangleAd() {
  GameHost().hideRectangleAd();
}
void AdControl::loadBigBannerAd() {
  GameHost().loadBigBannerAd();
}
void AdControl::showBigBannerAd() {
  GameHost().showBigBannerAd();
}
void AdControl::hideBigBannerAd() {
  GameHost().hideBigBannerAd();
}
void AdControl::retryLoadBigBannerAd() {
  GameHost().retryLoadBigBannerAd();
}
bool AdControl::isRectangleAdShown() {
  return GameHost().isRectangleAdShown();
}
// A 0 can be the host's own answer or the fallback, and the caller cannot tell which.
float AdControl::getFooterAdHeight() {
  return GameHost().getFooterAdHeight();
}
void AdControl::showInterstitialAd() {
  GameHost().showInterstitialAd();
}
void AdControl::showRewardAd() {
  GameHost().showRewardAd();
}
void AdControl::retryLoadRewardAd() {
  GameHost().retryLoadRewardAd();
}
void AdControl::clearIsPopupShownKeep() {
  GameHost().clearIsPopupShownKeep();
}
bool AdControl::canShowRewardAd() {
  return GameHost().canShowRewardAd();
}
bool AdControl::existPopupAd() {
  return GameHost().existPopupAd();
}
