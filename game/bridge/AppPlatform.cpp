#include "bridge/AppPlatform.h"

#include "app/AppDelegate.h"
#include "services/Helper.h"

namespace {

constexpr const char* kString = "Ljava/lang/String;";

void call(const char* method, const std::string& signature, const HostChannel::Args& args = {}) {
  AppDelegate::hostChannel().callVoid(method, signature, args);
}

std::string text(const char* method, const std::string& signature = "()Ljava/lang/String;",
                 const HostChannel::Args& args = {}) {
  return AppDelegate::hostChannel().callString(method, signature, args).value_or("");
}

}  // namespace

void AppPlatform::logEventCustom(const std::string& event) {
  call("logEventCustom", std::string("(") + kString + ")V", {event});
}
std::string AppPlatform::getAnalyticsInstanceId() {
  return text("getAnalyticsInstanceId");
}

std::string AppPlatform::getUserTimeZone() {
  return text("getUserTimeZone");
}
std::string AppPlatform::getUserCountry() {
  return text("getUserCountry");
}
std::string AppPlatform::getAppVersion() {
  return text("getAppVersion");
}
std::string AppPlatform::getOsVersionStr() {
  return text("getOsVersionStr");
}
std::string AppPlatform::getDeviceName() {
  return text("getDeviceName");
}
float AppPlatform::getScaleFactor() {
  return AppDelegate::hostChannel().callFloat("getScaleFactor", "()F", {}).value_or(1.0f);
}

void AppPlatform::toWebsite(const std::string& url) {
  call("toWebsite", std::string("(") + kString + ")V", {url});
}
void AppPlatform::toApp(const std::string& packageId) {
  call("toApp", std::string("(") + kString + ")V", {packageId});
}
void AppPlatform::toStore(const std::string& storeId) {
  call("toStore", std::string("(") + kString + ")V", {storeId});
}
bool AppPlatform::isAlreadyInstalled(const std::string& packageId) {
  return AppDelegate::hostChannel()
      .callBool("isAlreadyInstalled", std::string("(") + kString + ")Z", {packageId})
      .value_or(false);
}
void AppPlatform::toHomepage() {
  toWebsite(Helper::getRecommendedAppURL());
}

void AppPlatform::scheduleLocalNotification(const std::string& message, float delaySeconds,
                                            bool flag, int kind, int id) {
  call("scheduleLocalNotification", std::string("(") + kString + "FZII)V",
       {message, delaySeconds, flag, kind, id});
}
void AppPlatform::unscheduleAllLocalNotification() {
  call("unscheduleAllLocalNotification", "()V");
}

void AppPlatform::composeMail(const std::string& to, const std::string& subject,
                              const std::string& body) {
  call("composeMail", std::string("(") + kString + kString + kString + ")V", {to, subject, body});
}
void AppPlatform::copyText(const std::string& message, const std::string& notice) {
  call("copyText", std::string("(") + kString + kString + ")V", {message, notice});
}
void AppPlatform::commonShare(const std::string& message, const std::string& picturePath) {
  call("commonShare", std::string("(") + kString + kString + ")V", {message, picturePath});
}

std::string AppPlatform::getScreenshotSavePath() {
  return text("getScreenshotSavePath");
}
std::string AppPlatform::savePicture(const std::string& path) {
  return text("savePicture", std::string("(") + kString + ")" + kString, {path});
}
bool AppPlatform::hasWriteExternalStoragePermission() {
  return AppDelegate::hostChannel()
      .callBool("hasWriteExternalStoragePermission", "()Z", {})
      .value_or(false);
}
void AppPlatform::exitApp() {
  call("exitApp", "()V");
}

float AppPlatform::getSafeareaBottomY() {
  return 0;
}
void AppPlatform::registerRemoteNotification() {}
