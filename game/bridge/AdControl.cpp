#include "bridge/AdControl.h"

#include "app/AppDelegate.h"

namespace {

void call(const char* method, const char* signature, const HostChannel::Args& args = {}) {
  AppDelegate::hostChannel().callVoid(method, signature, args);
}

bool ask(const char* method) {
  return AppDelegate::hostChannel().callBool(method, "()Z", {}).value_or(false);
}

}  // namespace

void AdControl::prepareInitialize() {
  call("prepareInitialize", "()V");
}
void AdControl::doInitialize() {
  call("doInitialize", "()V");
}
void AdControl::setConsentForCOPPATrue() {
  call("setConsentForCOPPATrue", "()V");
}
void AdControl::setConsentForGDPR(bool consent) {
  call("setConsentForGDPR", "(Z)V", {consent});
}
void AdControl::setConsentForCCPA(bool consent) {
  call("setConsentForCCPA", "(Z)V", {consent});
}
void AdControl::setConsentForOther(bool consent) {
  call("setConsentForOther", "(Z)V", {consent});
}

void AdControl::getRemoteConfig() {
  call("getRemoteConfig", "()V");
}

void AdControl::showFooterAd() {
  call("showFooterAd", "()V");
}
void AdControl::hideFooterAd() {
  call("hideFooterAd", "()V");
}
void AdControl::retryLoadFooterAd() {
  call("retryLoadFooterAd", "()V");
}
void AdControl::loadRectangleAd() {
  call("loadRectangleAd", "()V");
}
void AdControl::showRectangleAd() {
  call("showRectangleAd", "()V");
}
void AdControl::hideRectangleAd() {
  call("hideRectangleAd", "()V");
}
void AdControl::loadBigBannerAd() {
  call("loadBigBannerAd", "()V");
}
void AdControl::showBigBannerAd() {
  call("showBigBannerAd", "()V");
}
void AdControl::hideBigBannerAd() {
  call("hideBigBannerAd", "()V");
}
void AdControl::retryLoadBigBannerAd() {
  call("retryLoadBigBannerAd", "()V");
}
bool AdControl::isRectangleAdShown() {
  return ask("isRectangleAdShown");
}
float AdControl::getFooterAdHeight() {
  return AppDelegate::hostChannel().callFloat("getFooterAdHeight", "()F", {}).value_or(0.0f);
}

void AdControl::showInterstitialAd() {
  call("showInterstitialAd", "()V");
}
void AdControl::showRewardAd() {
  call("showRewardAd", "()V");
}
void AdControl::retryLoadRewardAd() {
  call("retryLoadRewardAd", "()V");
}
void AdControl::clearIsPopupShownKeep() {
  call("clearIsPopupShownKeep", "()V");
}
bool AdControl::canShowRewardAd() {
  return ask("canShowRewardAd");
}
bool AdControl::existPopupAd() {
  return ask("existPopupAd");
}
