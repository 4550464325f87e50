#pragma once

#include <string>

// A short notice over the game that says what the host just did (text put
// on the clipboard, where a picture went), in place of the share sheet and
// toast a phone shows. A new notice replaces the one shown; each stays for
// kSeconds of game time. DesktopAdOverlay draws it and runs its clock.
class DesktopNotice {
 public:
  static constexpr float kSeconds = 3;

  void show(std::string text);
  void tick(float dt);

  bool isShown() const { return secondsLeft_ > 0; }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
  float secondsLeft_ = 0;
};
