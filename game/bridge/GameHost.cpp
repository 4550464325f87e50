/*
 * Turns each named member into a typed call on a HostMethod, letting the template in the header
 * check the argument types at compile time and pick the fallback at run time. A call goes through
 * channel(), which chooses the handle's own channel or the bridge's, and then through
 * HostChannel's signature check to the host. Most members only forward; the exceptions clean texts
 * that leave the game, build the recommended-apps address, or answer without the host.
 */
#include "bridge/GameHost.h"

#include "bridge/BuildSettings.h"
#include "bridge/HostBridge.h"
#include "engine/LineBreaker.h"

namespace {

// A text the host shows or sends on (a reminder, a mail, a post, the
// clipboard) carries none of the marks between Japanese phrases that only
// the game's own line breaker reads.
std::string sentOut(const std::string& text) {
  // The caller's text is left as it was and a new string is returned, so the game can go on laying
  // out the marked one.
  return engine::LineBreaker::withoutPhraseMarks(text);
}

}  // namespace

// The argument has to be a std::string: a char pointer handed to call maps to no signature type,
// and the static_assert would stop the build.
void GameHost::logEventCustom(const std::string& event) const {
  call<HostMethod::logEventCustom>(event);
}
std::string GameHost::getAnalyticsInstanceId() const {
  return call<HostMethod::getAnalyticsInstanceId>();
}

std::string GameHost::getUserTimeZone() const {
  return call<HostMethod::getUserTimeZone>();
}
std::string GameHost::getUserCountry() const {
  return call<HostMethod::getUserCountry>();
}
std::string GameHost::getAppVersion() const {
  return call<HostMethod::getAppVersion>();
}
std::string GameHost::getOsVersionStr() const {
  return call<HostMethod::getOsVersionStr>();
}
std::string GameHost::getDeviceName() const {
  return call<HostMethod::getDeviceName>();
}
// Only an answer holding a float is taken. A bool, a text or an empty answer counts as none, and
// the row's fallback is returned.
float GameHost::getScaleFactor() const {
  return call<HostMethod::getScaleFactor>();
}

void GameHost::toWebsite(const std::string& url) const {
  call<HostMethod::toWebsite>(url);
}
void GameHost::toApp(const std::string& packageId) const {
  call<HostMethod::toApp>(packageId);
}
void GameHost::toStore(const std::string& storeId) const {
  call<HostMethod::toStore>(storeId);
}
bool GameHost::isAlreadyInstalled(const std::string& packageId) const {
  return call<HostMethod::isAlreadyInstalled>(packageId);
}
// There is no HostMethod for this, so it borrows toWebsite with the built site address plus
// "/app/".
void GameHost::toHomepage() const {
  toWebsite(recommendedAppURL());
}

// The order and exact types must match the method's row: text, float, bool, int, int, which fills
// all of kMaxParameters. A delay passed as a double would not compile.
void GameHost::scheduleLocalNotification(const std::string& message, float delaySeconds, bool flag,
                                         int kind, int id) const {
  call<HostMethod::scheduleLocalNotification>(sentOut(message), delaySeconds, flag, kind, id);
}
void GameHost::unscheduleAllLocalNotification() const {
  call<HostMethod::unscheduleAllLocalNotification>();
}

// The address goes out untouched, while the subject and body are texts the game may have marked
// for line breaking.
void GameHost::composeMail(const std::string& to, const std::string& subject,
                           const std::string& body) const {
  call<HostMethod::composeMail>(to, sentOut(subject), sentOut(body));
}
// The notice is cleaned as well as the copied text, because the host receives both.
void GameHost::copyText(const std::string& message, const std::string& notice) const {
  call<HostMethod::copyText>(sentOut(message), sentOut(notice));
}
// The path is passed exactly as given, since altering it could make it name another file.
void GameHost::commonShare(const std::string& message, const std::string& picturePath) const {
  call<HostMethod::commonShare>(sentOut(message), picturePath);
}

std::string GameHost::getScreenshotSavePath() const {
  return call<HostMethod::getScreenshotSavePath>();
}
// The path returned may differ from the one passed in, so use the result to refer to the saved
// picture.
std::string GameHost::savePicture(const std::string& path) const {
  return call<HostMethod::savePicture>(path);
}
bool GameHost::hasWriteExternalStoragePermission() const {
  return call<HostMethod::hasWriteExternalStoragePermission>();
}
void GameHost::exitApp() const {
  call<HostMethod::exitApp>();
}

// These two never touch the channel, so they behave the same with or without a host.
float GameHost::getSafeareaBottomY() const {
  return 0;
}
void GameHost::registerRemoteNotification() const {}

// Void calls like this drop the channel's answer, so a host that lacks the method or fails goes
// unnoticed by the caller.
void GameHost::prepareInitialize() const {
  call<HostMethod::prepareInitialize>();
}
void GameHost::doInitialize() const {
  call<HostMethod::doInitialize>();
}
void GameHost::setConsentForCOPPATrue() const {
  call<HostMethod::setConsentForCOPPATrue>();
}
void GameHost::setConsentForGDPR(bool consent) const {
  call<HostMethod::setConsentForGDPR>(consent);
}
void GameHost::setConsentForCCPA(bool consent) const {
  call<HostMethod::setConsentForCCPA>(consent);
}
void GameHost::setConsentForOther(bool consent) const {
  call<HostMethod::setConsentForOther>(consent);
}

void GameHost::getRemoteConfig() const {
  call<HostMethod::getRemoteConfig>();
}

void GameHost::showFooterAd() const {
  call<HostMethod::showFooterAd>();
}
void GameHost::hideFooterAd() const {
  call<HostMethod::hideFooterAd>();
}
void GameHost::retryLoadFooterAd() const {
  call<HostMethod::retryLoadFooterAd>();
}
void GameHost::loadRectangleAd() const {
  call<HostMethod::loadRectangleAd>();
}
void GameHost::showRectangleAd() const {
  call<HostMethod::showRectangleAd>();
}
void GameHost::hideRectangleAd() const {
  call<HostMethod::hideRectangleAd>();
}
void GameHost::loadBigBannerAd() const {
  call<HostMethod::loadBigBannerAd>();
}
void GameHost::showBigBannerAd() const {
  call<HostMethod::showBigBannerAd>();
}
void GameHost::hideBigBannerAd() const {
  call<HostMethod::hideBigBannerAd>();
}
void GameHost::retryLoadBigBannerAd() const {
  call<HostMethod::retryLoadBigBannerAd>();
}
bool GameHost::isRectangleAdShown() const {
  return call<HostMethod::isRectangleAdShown>();
}
float GameHost::getFooterAdHeight() const {
  return call<HostMethod::getFooterAdHeight>();
}

void GameHost::showInterstitialAd() const {
  call<HostMethod::showInterstitialAd>();
}
void GameHost::showRewardAd() const {
  call<HostMethod::showRewardAd>();
}
void GameHost::retryLoadRewardAd() const {
  call<HostMethod::retryLoadRewardAd>();
}
void GameHost::clearIsPopupShownKeep() const {
  call<HostMethod::clearIsPopupShownKeep>();
}
bool GameHost::canShowRewardAd() const {
  return call<HostMethod::canShowRewardAd>();
}
bool GameHost::existPopupAd() const {
  return call<HostMethod::existPopupAd>();
}

// Chosen afresh for each call. A channel given at construction wins over the installed one and
// must outlive this handle, which keeps only a pointer to it.
HostChannel& GameHost::channel() const {
  return channel_ ? *channel_ : HostBridge::channel();
}
