#pragma once

#include <string>

// What the page's browser offers the web host, each through the browser's
// own interface. Calls that need the player's permission or a recent tap
// (sharing, the clipboard, notifications) do nothing when the browser says
// no.
class WebBrowser {
 public:
  WebBrowser() = delete;

  // Opens the address in a new tab, which gets no handle on the game's page;
  // the caller has checked the address's scheme.
  static void openInNewTab(const std::string& address);
  // Through the asynchronous clipboard; false when the page has none.
  static bool copyText(const std::string& text);
  // Shares the text and the picture (a file of the page's file system; empty:
  // the text alone) through the Web Share interface. False when the browser
  // cannot share them.
  static bool share(const std::string& text, const std::string& picturePath);
  // Offers a file of the page's file system as a download under this name.
  static bool offerDownload(const std::string& path, const std::string& name);

  // The browser's language tag, "en-US".
  static std::string languageTag();
  // The time-zone database name the browser reports, "Asia/Tokyo".
  static std::string timeZone();
  // The upper-case region of the browser's locale, with the likely region
  // filled in ("ja" -> "JP"); empty when it names none.
  static std::string region();
  static std::string userAgent();
  // The platform the browser names, "Linux x86_64".
  static std::string platform();

  // Shows a notification titled as the page after delaySeconds while the
  // page is open, when the player allowed notifications (asked once when
  // undecided); an id already scheduled is replaced.
  static void scheduleNotification(int id, const std::string& text, double delaySeconds);
  static void cancelNotifications();

  // Whether the assets the page fetches while the title shows have arrived
  // (host/web/page/pre.js).
  static bool assetsArrived();
};
