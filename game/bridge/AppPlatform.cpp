/*
 * Gives code without a GameContext the host's general services as static functions. Each one makes
 * a GameHost with no channel of its own, passes the arguments straight on and returns the result
 * by value, so there is no state here to set up or keep in step. Anything done to the arguments on
 * the way out, such as cleaning texts, happens in GameHost, and a context whose host was given its
 * own channel is not consulted.
 */
#include "bridge/AppPlatform.h"

#include "bridge/GameHost.h"

// Each asks the installed host, as the game's context does.
void AppPlatform::logEventCustom(const std::string& event) {
  GameHost().logEventCustom(event);
}
std::string AppPlatform::getAnalyticsInstanceId() {
  return GameHost().getAnalyticsInstanceId();
}
std::string AppPlatform::getUserTimeZone() {
  return GameHost().getUserTimeZone();
}
std::string AppPlatform::getUserCountry() {
  return GameHost().getUserCountry();
}
std::string AppPlatform::getAppVersion() {
  return GameHost().getAppVersion();
}
std::string AppPlatform::getOsVersionStr() {
  return GameHost().getOsVersionStr();
}
std::string AppPlatform::getDeviceName() {
  return GameHost().getDeviceName();
}
float AppPlatform::getScaleFactor() {
  return GameHost().getScaleFactor();
}
void AppPlatform::toWebsite(const std::string& url) {
  GameHost().toWebsite(url);
}
void AppPlatform::toApp(const std::string& packageId) {
  GameHost().toApp(packageId);
}
void AppPlatform::toStore(const std::string& storeId) {
  GameHost().toStore(storeId);
}
bool AppPlatform::isAlreadyInstalled(const std::string& packageId) {
  return GameHost().isAlreadyInstalled(packageId);
}
// The host sees this as an ordinary toWebsite call, because GameHost supplies the page's address
// itself.
void AppPlatform::toHomepage() {
  GameHost().toHomepage();
}
// The text may still hold phrase marks, since GameHost takes them out before the host gets it.
void AppPlatform::scheduleLocalNotification(const std::string& text, float delaySeconds, bool flag,
                                            int kind, int id) {
  GameHost().scheduleLocalNotification(text, delaySeconds, flag, kind, id);
}
void AppPlatform::unscheduleAllLocalNotification() {
  GameHost().unscheduleAllLocalNotification();
}
void AppPlatform::composeMail(const std::string& to, const std::string& subject,
                              const std::string& body) {
  GameHost().composeMail(to, subject, body);
}
void AppPlatform::copyText(const std::string& text, const std::string& notice) {
  GameHost().copyText(text, notice);
}
void AppPlatform::commonShare(const std::string& text, const std::string& picturePath) {
  GameHost().commonShare(text, picturePath);
}
std::string AppPlatform::getScreenshotSavePath() {
  return GameHost().getScreenshotSavePath();
}
std::string AppPlatform::savePicture(const std::string& path) {
  return GameHost().savePicture(path);
}
bool AppPlatform::hasWriteExternalStoragePermission() {
  return GameHost().hasWriteExternalStoragePermission();
}
void AppPlatform::exitApp() {
  GameHost().exitApp();
}
// This returns a constant 0 from GameHost, whatever channel is installed.
float AppPlatform::getSafeareaBottomY() {
  return GameHost().getSafeareaBottomY();
}
void AppPlatform::registerRemoteNotification() {
  GameHost().registerRemoteNotification();
}
