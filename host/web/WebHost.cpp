/*
 * Answers host calls from the browser where it has something of its own to offer and passes the
 * others to the embedded desktop host. That host is built with its link opener and clipboard
 * replaced by the browser's, so calls passed on still end in the page. Sharing tries the browser
 * first, then a download plus the desktop's own share handling.
 */
#include "web/WebHost.h"

#include <ctime>
#include <string>

#include "engine/Log.h"
#include "web/WebBrowser.h"

namespace {

DesktopHostSettings browserSettings() {
  DesktopHostSettings settings;
  // The link opener hands over an address that passed its scheme check;
  // the browser opens it in a new tab.
  settings.openUrl = [](const std::string& address) {
    WebBrowser::openInNewTab(address);
    // Opening a tab reports no result, so the link counts as opened once the browser was asked.
    return true;
  };
  settings.setClipboardText = WebBrowser::copyText;
  return settings;
}

// The reference points into args and lives no longer than they do; std::get throws if that
// argument holds another type.
const std::string& text(const HostChannel::Args& args, std::size_t i) {
  return std::get<std::string>(args[i]);
}

// "broody-YYYYMMDD-HHMMSS.png" in local time, as the desktop names saved pictures.
std::string downloadName() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The name takes 7 + 8 + 1 + 6 + 4 = 26 characters and a terminator, which fits in 40.
  char name[40];
  std::strftime(name, sizeof name, "broody-%Y%m%d-%H%M%S.png", &local);
  return name;
}

}  // namespace

WebHost::WebHost() : desktop_(browserSettings()) {}

std::optional<HostChannel::Answer> WebHost::invoke(HostMethod method, const Args& args) {
  switch (method) {
    case HostMethod::getUserTimeZone: {
      std::string zone = WebBrowser::timeZone();
      return Answer{zone.empty() ? std::string("UTC") : zone};
    }
    case HostMethod::getUserCountry: {
      std::string region = WebBrowser::region();
      return Answer{region.empty() ? std::string("US") : region};
    }
    case HostMethod::getOsVersionStr:
      return Answer{WebBrowser::userAgent()};
    case HostMethod::getDeviceName:
      return Answer{WebBrowser::platform()};
    case HostMethod::commonShare:
      return share(args);
    case HostMethod::savePicture:
      return Answer{savePicture(text(args, 0))};
    case HostMethod::scheduleLocalNotification:
      // The arguments are picked by position: text at 0, delay in seconds at 1, id at 4.
      WebBrowser::scheduleNotification(std::get<int>(args[4]), text(args, 0),
                                       std::get<float>(args[1]));
      // An empty Answer says that the void method exists; nullopt would report it as missing.
      return Answer{};
    case HostMethod::unscheduleAllLocalNotification:
      WebBrowser::cancelNotifications();
      return Answer{};
    default:
      return desktop_.call(method, args);
  }
}

// Without Web Share the picture becomes a download and the text goes on the
// clipboard, with the desktop's notice saying so.
std::optional<HostChannel::Answer> WebHost::share(const Args& args) {
  const std::string& message = text(args, 0);
  const std::string& picture = text(args, 1);
  if (WebBrowser::share(message, picture)) {
    engine::logLine("share: handed to the browser");
    return Answer{};
  }
  if (!picture.empty() && WebBrowser::offerDownload(picture, downloadName()))
    engine::logLine("share: no Web Share here; the picture is offered as a download");
  // The picture path is left empty because the picture was dealt with above, so the desktop host
  // gets the text alone.
  return desktop_.call(HostMethod::commonShare, {message, std::string()});
}

std::string WebHost::savePicture(const std::string& path) {
  // Taken once, so the name returned is the one the download was offered under even if the clock
  // ticks meanwhile.
  std::string name = downloadName();
  if (!WebBrowser::offerDownload(path, name)) {
    engine::logLine("pictures: cannot read " + path);
    return {};
  }
  return name;
}
