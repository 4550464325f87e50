#include "bridge/AppPlatform.h"

#include "bridge/BuildSettings.h"
#include "bridge/HostBridge.h"
#include "engine/LineBreaker.h"

namespace {

// A text the host shows or sends on (a reminder, a mail, a post, the
// clipboard) carries none of the marks between Japanese phrases that only
// the game's own line breaker reads.
std::string sentOut(const std::string& text) {
  return engine::LineBreaker::withoutPhraseMarks(text);
}

}  // namespace

void AppPlatform::logEventCustom(const std::string& event) {
  HostBridge::call<HostMethod::logEventCustom>(event);
}
std::string AppPlatform::getAnalyticsInstanceId() {
  return HostBridge::call<HostMethod::getAnalyticsInstanceId>();
}

std::string AppPlatform::getUserTimeZone() {
  return HostBridge::call<HostMethod::getUserTimeZone>();
}
std::string AppPlatform::getUserCountry() {
  return HostBridge::call<HostMethod::getUserCountry>();
}
std::string AppPlatform::getAppVersion() {
  return HostBridge::call<HostMethod::getAppVersion>();
}
std::string AppPlatform::getOsVersionStr() {
  return HostBridge::call<HostMethod::getOsVersionStr>();
}
std::string AppPlatform::getDeviceName() {
  return HostBridge::call<HostMethod::getDeviceName>();
}
float AppPlatform::getScaleFactor() {
  return HostBridge::call<HostMethod::getScaleFactor>();
}

void AppPlatform::toWebsite(const std::string& url) {
  HostBridge::call<HostMethod::toWebsite>(url);
}
void AppPlatform::toApp(const std::string& packageId) {
  HostBridge::call<HostMethod::toApp>(packageId);
}
void AppPlatform::toStore(const std::string& storeId) {
  HostBridge::call<HostMethod::toStore>(storeId);
}
bool AppPlatform::isAlreadyInstalled(const std::string& packageId) {
  return HostBridge::call<HostMethod::isAlreadyInstalled>(packageId);
}
void AppPlatform::toHomepage() {
  toWebsite(recommendedAppURL());
}

void AppPlatform::scheduleLocalNotification(const std::string& message, float delaySeconds,
                                            bool flag, int kind, int id) {
  HostBridge::call<HostMethod::scheduleLocalNotification>(sentOut(message), delaySeconds, flag,
                                                          kind, id);
}
void AppPlatform::unscheduleAllLocalNotification() {
  HostBridge::call<HostMethod::unscheduleAllLocalNotification>();
}

void AppPlatform::composeMail(const std::string& to, const std::string& subject,
                              const std::string& body) {
  HostBridge::call<HostMethod::composeMail>(to, sentOut(subject), sentOut(body));
}
void AppPlatform::copyText(const std::string& message, const std::string& notice) {
  HostBridge::call<HostMethod::copyText>(sentOut(message), sentOut(notice));
}
void AppPlatform::commonShare(const std::string& message, const std::string& picturePath) {
  HostBridge::call<HostMethod::commonShare>(sentOut(message), picturePath);
}

std::string AppPlatform::getScreenshotSavePath() {
  return HostBridge::call<HostMethod::getScreenshotSavePath>();
}
std::string AppPlatform::savePicture(const std::string& path) {
  return HostBridge::call<HostMethod::savePicture>(path);
}
bool AppPlatform::hasWriteExternalStoragePermission() {
  return HostBridge::call<HostMethod::hasWriteExternalStoragePermission>();
}
void AppPlatform::exitApp() {
  HostBridge::call<HostMethod::exitApp>();
}

float AppPlatform::getSafeareaBottomY() {
  return 0;
}
void AppPlatform::registerRemoteNotification() {}
