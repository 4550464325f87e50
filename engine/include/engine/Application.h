#pragma once

#include <string>

namespace engine {

enum class Platform { Android, IOS };

// The game's application delegate derives from this. The engine calls it at
// launch and when the app leaves for the background and comes back. There is
// one at a time; making a new one replaces the current.
class Application {
 public:
  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  static Application* getInstance();

  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() = 0;
  virtual void applicationWillEnterForeground() = 0;

  // Device facts set by the backend or the script driver before launch.
  static void setDeviceLanguage(const std::string& code);
  // Two-letter code such as "en" or "ja".
  static std::string getCurrentLanguageCode();
  static void setTargetPlatform(Platform p);
  static Platform getTargetPlatform();
  // The name of the system the game runs on, as a player would say it (in
  // support mails): "Android" or "iOS" after the target platform, unless
  // the host names its own ("Linux", "Web").
  static void setPlatformName(const std::string& name);
  static std::string getPlatformName();
};

}  // namespace engine
