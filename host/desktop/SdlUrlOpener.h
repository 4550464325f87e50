#pragma once

#include <string>

// Hands an address to the desktop's own opener through SDL_OpenURL (the
// browser or the mail program the desktop has chosen), started without a
// shell. On Linux SDL starts xdg-open and reports only that it started it,
// so an address is taken as opened only when xdg-open is on the PATH too.
class SdlUrlOpener {
 public:
  // False when nothing on this machine could open the address.
  static bool open(const std::string& address);
};
