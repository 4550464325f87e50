/*
 * Runs short scripts in the page and wraps each as a static C++ call, turning integer results into
 * bool and page text into std::string. Text going in is a pointer that the script decodes with
 * UTF8ToString before it starts anything asynchronous; text coming back is a heap copy that
 * takeText frees. Reminder timers sit in a map on the page's Module object, which the scheduling
 * and cancelling scripts share. For copying and sharing, true means only that the browser was
 * asked, since its promise settles later.
 */
#include "web/WebBrowser.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

namespace {

// Text handed over by the page (Module.broodyText): a malloc'ed UTF-8 copy,
// freed here.
std::string takeText(char* text) {
  // Ownership is taken before the copy, so the buffer is freed even if building the string throws;
  // a null pointer skips the free.
  std::unique_ptr<char, decltype(&std::free)> owned(text, &std::free);
  return owned ? std::string(owned.get()) : std::string();
}

// clang-format off
EM_JS(void, broody_open_tab, (const char* address), {
  window.open(UTF8ToString(address), "_blank", "noopener,noreferrer");
});

EM_JS(int, broody_copy_text, (const char* text), {
  if (!navigator.clipboard || !navigator.clipboard.writeText) return 0;
  navigator.clipboard.writeText(UTF8ToString(text)).catch((e) => console.warn("clipboard:", e.message));
  return 1;
});

// Returns 0 before the share sheet is asked for, so a caller can still fall back; a refusal after
// that point only reaches the console.
EM_JS(int, broody_share, (const char* text, const char* picturePath), {
  if (!navigator.share) return 0;
  const data = { text: UTF8ToString(text) };
  const path = UTF8ToString(picturePath);
  if (path) {
    let bytes;
    try {
      bytes = FS.readFile(path);
    } catch (e) {
      return 0;
    }
    // The shared file is named by the last part of the path: "/tmp/a/pic.png" becomes "pic.png".
    const file = new File([bytes], path.split("/").pop(), { type: "image/png" });
    // Only a share with a picture gets this check, as a browser may share text but not files.
    if (!navigator.canShare || !navigator.canShare({ files: [file] })) return 0;
    data.files = [file];
  }
  navigator.share(data).catch((e) => console.warn("share:", e.message));
  return 1;
});

// The object URL is kept for 60 seconds after the click, because the browser may still be reading
// the blob when click() returns.
EM_JS(int, broody_offer_download, (const char* path, const char* name), {
  let bytes;
  try {
    bytes = FS.readFile(UTF8ToString(path));
  } catch (e) {
    return 0;
  }
  const url = URL.createObjectURL(new Blob([bytes], { type: "image/png" }));
  const link = document.createElement("a");
  link.href = url;
  link.download = UTF8ToString(name);
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60000);
  return 1;
});

EM_JS(char*, broody_language_tag, (), { return Module.broodyText(navigator.language || ""); });

EM_JS(char*, broody_time_zone, (), {
  return Module.broodyText(Intl.DateTimeFormat().resolvedOptions().timeZone || "");
});

EM_JS(char*, broody_region, (), {
  let region = "";
  try {
    // maximize() adds the likely subtags, so "en" becomes "en-Latn-US" and gives "US"; the
    // constructor throws on a malformed tag, which ends as an empty region.
    region = new Intl.Locale(navigator.language).maximize().region || "";
  } catch (e) {
    region = "";
  }
  return Module.broodyText(region.toUpperCase());
});

EM_JS(char*, broody_user_agent, (), { return Module.broodyText(navigator.userAgent || ""); });

EM_JS(char*, broody_platform, (), { return Module.broodyText(navigator.platform || ""); });

EM_JS(void, broody_schedule_notification, (int id, const char* text, double delaySeconds), {
  if (typeof Notification === "undefined") return;
  const body = UTF8ToString(text);
  const timers = (Module.broodyReminders = Module.broodyReminders || new Map());
  const schedule = () => {
    clearTimeout(timers.get(id));
    timers.set(id, setTimeout(() => {
      timers.delete(id);
      new Notification(document.title, { body });
    }, delaySeconds * 1000));
  };
  if (Notification.permission === "granted") {
    schedule();
  } else if (Notification.permission === "default" && !Module.broodyAskedForNotifications) {
    // Set before the prompt so that it opens once per page load; a later call while the permission
    // is undecided schedules nothing. The delay of the first reminder runs from the moment of the
    // grant.
    Module.broodyAskedForNotifications = true;
    Notification.requestPermission().then((answer) => { if (answer === "granted") schedule(); });
  }
});

EM_JS(void, broody_cancel_notifications, (), {
  const timers = Module.broodyReminders;
  if (!timers) return;
  for (const timer of timers.values()) clearTimeout(timer);
  timers.clear();
});

EM_JS(int, broody_assets_arrived, (), { return Module.broodyAssets.arrived ? 1 : 0; });
// clang-format on

}  // namespace

void WebBrowser::openInNewTab(const std::string& address) {
  broody_open_tab(address.c_str());
}

bool WebBrowser::copyText(const std::string& text) {
  return broody_copy_text(text.c_str()) != 0;
}

bool WebBrowser::share(const std::string& text, const std::string& picturePath) {
  return broody_share(text.c_str(), picturePath.c_str()) != 0;
}

bool WebBrowser::offerDownload(const std::string& path, const std::string& name) {
  return broody_offer_download(path.c_str(), name.c_str()) != 0;
}

std::string WebBrowser::languageTag() {
  return takeText(broody_language_tag());
}
std::string WebBrowser::timeZone() {
  return takeText(broody_time_zone());
}
std::string WebBrowser::region() {
  return takeText(broody_region());
}
std::string WebBrowser::userAgent() {
  return takeText(broody_user_agent());
}
std::string WebBrowser::platform() {
  return takeText(broody_platform());
}

void WebBrowser::scheduleNotification(int id, const std::string& text, double delaySeconds) {
  broody_schedule_notification(id, text.c_str(), delaySeconds);
}

void WebBrowser::cancelNotifications() {
  broody_cancel_notifications();
}

bool WebBrowser::assetsArrived() {
  return broody_assets_arrived() != 0;
}
