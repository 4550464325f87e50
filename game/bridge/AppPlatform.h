#pragma once

#include <string>

// The host's other services: analytics, device facts, links, reminders,
// mail, sharing, pictures and leaving the app. One member per host method.
class AppPlatform {
 public:
  AppPlatform() = delete;

  static void logEventCustom(const std::string& event);
  static std::string getAnalyticsInstanceId();

  static std::string getUserTimeZone();
  // Upper-case two-letter code.
  static std::string getUserCountry();
  static std::string getAppVersion();
  static std::string getOsVersionStr();
  static std::string getDeviceName();
  // 1.0 when the host cannot tell.
  static float getScaleFactor();

  static void toWebsite(const std::string& url);
  static void toApp(const std::string& packageId);
  static void toStore(const std::string& storeId);
  static bool isAlreadyInstalled(const std::string& packageId);
  // Opens the recommended-apps page.
  static void toHomepage();

  static void scheduleLocalNotification(const std::string& text, float delaySeconds, bool flag,
                                        int kind, int id);
  static void unscheduleAllLocalNotification();

  static void composeMail(const std::string& to, const std::string& subject,
                          const std::string& body);
  static void copyText(const std::string& text, const std::string& notice);
  // An empty picture path shares the text alone.
  static void commonShare(const std::string& text, const std::string& picturePath);

  static std::string getScreenshotSavePath();
  // The path the picture was saved under.
  static std::string savePicture(const std::string& path);
  static bool hasWriteExternalStoragePermission();
  static void exitApp();

  // Not host calls: this platform has no safe-area inset and no remote
  // notifications to register for.
  static float getSafeareaBottomY();
  static void registerRemoteNotification();
};
